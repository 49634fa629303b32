/*
 * Reads and writes files with POSIX calls. Reads go through OpenRegularFile, which keeps only
 * regular files, then ReadOpenFile. Writes either build a temporary sibling named "<name>.tmp"
 * plus six alphanumerics and rename it over the target, or append in place. IsTemporaryFileName
 * recognises those temporary names, and RemoveStaleTemporaryFiles deletes ones a minute old. Fd
 * closes on scope exit; both writers close by hand and reset it, so close errors count and nothing
 * closes twice.
 */
#include "app/FileIO.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

// write may take fewer bytes than asked, so it loops. EINTR retries; any other error returns false
// with part of the bytes possibly written.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

int OpenRegularFile(const std::string& path, bool forWriting) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; O_NOCTTY: a terminal stays untouched.
    const int fd = ::open(path.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // EISDIR comes from opening a directory for writing and is reported as EINVAL, like the
        // other non-regular cases below.
        if (errno == EISDIR)
            errno = EINVAL;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    // Regular files ignore the flag; cleared anyway so later reads are plain blocking reads.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::optional<std::string> ReadOpenFile(int fd) {
    std::string out;
    struct stat st {};
    // Only a hint: the loop reads to end of file, so a file that changes size while read still
    // returns what was read.
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    Fd f(OpenRegularFile(path));
    if (f.fd < 0)
        return std::nullopt;
    return ReadOpenFile(f.fd);
}

std::optional<std::string> ReadConfigFile(const std::string& path) {
    std::optional<std::string> text = ReadWholeFile(path);
    // Empty text also gives npos here, so a zero-length file counts as missing too.
    if (text && text->find_first_not_of(" \t\r\n\v\f") == std::string::npos)
        return std::nullopt;
    return text;
}

bool IsTemporaryFileName(std::string_view name) {
    // mkstemp's six letters or digits after ".tmp".
    constexpr std::string_view kMark = ".tmp";
    // For "a.cfg.tmpAb12Cd" (15 chars), ".tmp" must sit at 15 - 10 = 5 and "Ab12Cd" is checked
    // below. A bare ".tmpAb12Cd" (10 chars) fails the length test.
    if (name.size() <= kMark.size() + 6 || name.substr(name.size() - 6 - kMark.size(), kMark.size()) != kMark)
        return false;
    for (char c : name.substr(name.size() - 6))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

void RemoveStaleTemporaryFiles(const std::string& dir) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return;
    const time_t now = ::time(nullptr);
    const int dirFd = ::dirfd(d);
    while (dirent* e = ::readdir(d)) {
        if (!IsTemporaryFileName(e->d_name))
            continue;
        struct stat st {};
        // A symlink is examined itself, not followed, so only regular files are ever unlinked.
        if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        // Age comes from mtime: a file written 59 s ago stays.
        if (now - st.st_mtime >= 60)
            ::unlinkat(dirFd, e->d_name, 0);
    }
    ::closedir(d);
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    struct stat st {};
    mode_t mode = 0644;
    bool replacing = false;
    // stat follows a symlink, so the kept mode is its target's. A directory at the path refuses
    // the write.
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return false;
        mode = st.st_mode & 07777;
        replacing = true;
    }
    // A sibling in the same directory, so the rename stays within one filesystem.
    std::string tmp = path + ".tmpXXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return false;
    Fd f(fd);
    // Only a replacement has earlier content to lose, so only it waits for the disk: a catalogue
    // load that creates thousands of new per-game files stays quick.
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && (!replacing || ::fsync(fd) == 0);
    // close's result counts, since a write error may surface only there. The -1 stops Fd from
    // closing again.
    ok = (::close(f.fd) == 0) && ok;
    f.fd = -1;
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(tmp.c_str());
    return false;
}

// Picks its own temporary names because the name must be made relative to dirFd. The thread_local
// seed mixes pid, thread id and clock so threads and processes draw different names.
bool CreateFileAt(int dirFd, const std::string& name, std::string_view bytes) {
    // A name of our own beside the target, as WriteFileAtomically's "<name>.tmpXXXXXX".
    thread_local std::minstd_rand random(
        static_cast<unsigned>(::getpid()) ^
        static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id())) ^
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string tmp = name + ".tmpXXXXXX";
    int fd = -1;
    // Up to 100 names are tried while they collide (EEXIST); any other open error stops at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        for (size_t i = tmp.size() - 6; i < tmp.size(); ++i)
            tmp[i] = kChars[random() % (sizeof kChars - 1)];
        fd = ::openat(dirFd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    Fd f(fd);
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, 0644) == 0;
    ok = (::close(f.fd) == 0) && ok;
    f.fd = -1;
    if (ok && ::renameat(dirFd, tmp.c_str(), dirFd, name.c_str()) == 0)
        return true;
    ::unlinkat(dirFd, tmp.c_str(), 0);
    return false;
}

bool AppendToFile(const std::string& path, std::string_view bytes) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a reader.
    constexpr int kFlags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    Fd f(::open(path.c_str(), kFlags));
    // O_EXCL refuses a dangling symlink, so its target is never created.
    if (f.fd < 0 && errno == ENOENT)
        f.fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
    struct stat st {};
    // Checked after opening, so a device or FIFO that did open is closed by Fd unwritten.
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return WriteAll(f.fd, bytes);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Leading blanks and an optional sign, then digits. " +12abc" gives 12, "abc" gives 0,
// "-2147483648" gives INT_MIN and "99999999999" gives INT_MAX.
int ParseLeadingInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Capped at INT_MAX + 1 so a long digit run cannot overflow, and negation still reaches
        // INT_MIN exactly.
        if (v > static_cast<long long>(INT_MAX) + 1)
            v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

std::string FormatInt(int value) {
    return std::to_string(value);
}

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    // Read as unsigned char so bytes from 0x80 up are not negative and pass; only ASCII controls,
    // "/" and "\" fail.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}
