#include "catalogue/FastRead.h"

#include "app/TextLines.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kFirstRead = 16 * 1024;

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

bool IsRegular(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

bool ReadSmallFile(const std::string& path, std::string& out) {
    out.clear();
    // O_NONBLOCK: a FIFO named like a data file must not hang the load.
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0)
        return false;
    char buf[kFirstRead]; // not zero-filled: only what is read is copied out
    bool checked = false;
    for (;;) {
        ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            out.clear();
            return false; // a directory (EISDIR) or a read error
        }
        out.append(buf, static_cast<size_t>(n));
        if (static_cast<size_t>(n) < sizeof buf) {
            // A short read of a regular file is its end; only an empty result needs the check
            // that it was a regular file at all.
            if (out.empty() && !checked && !IsRegular(f.fd))
                return false;
            return true;
        }
        if (!checked) {
            if (!IsRegular(f.fd)) {
                out.clear();
                return false;
            }
            checked = true;
        }
    }
}

std::optional<std::string_view> SmallFileReader::Read(int dirFd, const char* name, int* error) {
    // O_NONBLOCK: a FIFO named like a data file must not hang the load.
    Fd f{::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
    if (!buffer_) {
        capacity_ = kFirstRead;
        buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
    }
    size_t size = 0;
    bool checked = false;
    for (;;) {
        ssize_t n = ::read(f.fd, buffer_.get() + size, capacity_ - size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (error)
                *error = errno; // a directory (EISDIR) or a read error
            return std::nullopt;
        }
        size += static_cast<size_t>(n);
        if (size < capacity_) {
            // A short read of a regular file is its end; only an empty result needs the check
            // that it was a regular file at all.
            if (size == 0 && !checked && !IsRegular(f.fd)) {
                if (error)
                    *error = EINVAL;
                return std::nullopt;
            }
            return std::string_view(buffer_.get(), size);
        }
        if (!checked) {
            if (!IsRegular(f.fd)) {
                if (error)
                    *error = EINVAL;
                return std::nullopt;
            }
            checked = true;
        }
        auto bigger = std::make_unique_for_overwrite<char[]>(capacity_ * 2);
        std::memcpy(bigger.get(), buffer_.get(), size);
        buffer_ = std::move(bigger);
        capacity_ *= 2;
    }
}

std::string IniLookup(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view def) {
    // Keys before the first section belong to the unnamed section " ".
    bool inSection = EqualNoCaseAscii(section, " ");
    bool sectionSeen = inSection;
    bool found = false;
    std::string_view value;
    ForEachLine(text, [&](std::string_view raw) {
        const IniLine line = ClassifyIniLine(raw);
        if (line.kind == IniLine::Kind::Section) {
            if (inSection)
                return false; // only the first section of that name counts
            inSection = EqualNoCaseAscii(line.name, section);
            sectionSeen = sectionSeen || inSection;
        } else if (line.kind == IniLine::Kind::Key && inSection && EqualNoCaseAscii(line.name, key)) {
            found = true; // the last key of the name wins
            value = line.value;
        }
        return true;
    });
    if (!sectionSeen || !found)
        return std::string(def);
    size_t semi = value.rfind(';');
    return std::string(semi == std::string_view::npos ? value : value.substr(0, semi));
}
