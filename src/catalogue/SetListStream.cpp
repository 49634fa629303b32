#include "catalogue/SetListStream.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

constexpr std::string_view kSeparator = "\n\r";

// After each record: its game number and its length, so the file can be read from its end.
struct Trailer {
    int64_t length;
    int32_t gameNumber;
    int32_t unused;
};

int MakeUnlinkedFile(const std::string& dir) {
    std::string name = dir;
    if (!name.empty() && name.back() != '/')
        name += '/';
    name += "set-list.tmpXXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(name.c_str());
    return fd;
}

bool PreadAll(int fd, char* to, size_t size, long long at) {
    while (size > 0) {
        ssize_t n = ::pread(fd, to, size, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        to += n;
        size -= static_cast<size_t>(n);
        at += n;
    }
    return true;
}

} // namespace

void ListSetsCutter::Feed(std::string_view piece) {
    // What earlier pieces' records used is dropped once per piece, not once per record.
    if (start_ > 0) {
        buf_.erase(0, start_);
        scanFrom_ -= start_;
        start_ = 0;
    }
    buf_.append(piece);
    if (!bannerSkipped_) {
        // The banner ends at the first line feed after the first character.
        if (buf_.size() <= 1)
            return;
        const size_t eol = buf_.find('\n', std::max<size_t>(scanFrom_, 1));
        if (eol == std::string::npos) {
            scanFrom_ = buf_.size();
            return;
        }
        bannerSkipped_ = true;
        start_ = eol;
        scanFrom_ = eol + 1;
    }
    const std::string_view all = buf_;
    for (;;) {
        const size_t sep = all.find(kSeparator, scanFrom_);
        if (sep == std::string_view::npos) {
            // A separator may begin in this piece and end in the next.
            scanFrom_ = std::max(start_ + 1, all.size() - std::min(all.size(), kSeparator.size() - 1));
            return;
        }
        // From the character after the previous record's line feed up to this separator's line feed.
        sink_(all.substr(start_ + 1, sep - start_), ++counter_);
        start_ = sep;
        scanFrom_ = sep + 1;
    }
}

RecordSpool::~RecordSpool() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool RecordSpool::Open(const std::string& dir) {
    fd_ = MakeUnlinkedFile(dir);
    if (fd_ < 0) {
        const char* tmp = std::getenv("TMPDIR");
        fd_ = MakeUnlinkedFile(tmp && *tmp ? tmp : "/tmp");
    }
    end_ = 0;
    return fd_ >= 0;
}

bool RecordSpool::Append(std::string_view record, int gameNumber) {
    if (fd_ < 0)
        return false;
    Trailer t{static_cast<int64_t>(record.size()), gameNumber, 0};
    iovec parts[2] = {{const_cast<char*>(record.data()), record.size()}, {&t, sizeof t}};
    const size_t total = record.size() + sizeof t;
    size_t done = 0;
    while (done < total) {
        // Written from where the last write stopped (a short write is continued).
        iovec rest[2];
        int count = 0;
        size_t skip = done;
        for (const iovec& p : parts) {
            if (skip >= p.iov_len) {
                skip -= p.iov_len;
                continue;
            }
            rest[count++] = {static_cast<char*>(p.iov_base) + skip, p.iov_len - skip};
            skip = 0;
        }
        ssize_t n = ::pwritev(fd_, rest, count, end_ + static_cast<long long>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (::ftruncate(fd_, end_) != 0) {
                ::close(fd_);
                fd_ = -1;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    end_ += static_cast<long long>(total);
    return true;
}

bool RecordSpool::ReadBackwards(const std::function<void(std::string_view, int)>& f) const {
    if (fd_ < 0)
        return end_ == 0;
    std::string record;
    long long pos = end_;
    while (pos > 0) {
        Trailer t{};
        if (pos < static_cast<long long>(sizeof t) ||
            !PreadAll(fd_, reinterpret_cast<char*>(&t), sizeof t, pos - static_cast<long long>(sizeof t)))
            return false;
        pos -= static_cast<long long>(sizeof t);
        if (t.length < 0 || t.length > pos)
            return false;
        record.resize(static_cast<size_t>(t.length));
        if (!PreadAll(fd_, record.data(), record.size(), pos - t.length))
            return false;
        pos -= t.length;
        f(record, t.gameNumber);
    }
    return true;
}
