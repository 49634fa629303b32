#include "catalogue/FastRead.h"

#include "app/TextLines.h"

#include <cerrno>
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

bool IsTrailingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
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

std::string IniLookup(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view def) {
    // Keys before the first section belong to the unnamed section " ".
    bool inSection = EqualNoCaseAscii(section, " ");
    bool sectionSeen = inSection;
    bool found = false;
    std::string_view value;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        pos = eol == std::string_view::npos ? text.size() : eol + 1;
        while (!line.empty() && IsTrailingSpace(line.back()))
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            if (inSection)
                break; // only the first section of that name counts
            inSection = EqualNoCaseAscii(line.substr(1, line.size() - 2), section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection)
            continue;
        size_t eq = line.find('=');
        std::string_view k = eq == std::string_view::npos ? line : line.substr(0, eq);
        if (EqualNoCaseAscii(k, key)) {
            found = true; // the last key of the name wins
            value = eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
        }
    }
    if (!sectionSeen || !found)
        return std::string(def);
    size_t semi = value.rfind(';');
    return std::string(semi == std::string_view::npos ? value : value.substr(0, semi));
}
