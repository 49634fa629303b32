/*
 * Finds the user's desktop directory and writes freedesktop launcher files into it.
 * DesktopDirectoryFrom tries the environment variable, then the XDG_DESKTOP_DIR line of
 * user-dirs.dirs read by DesktopFromUserDirs, then $HOME/Desktop. FormatDesktopEntry builds the
 * entry text, quoting each Exec argument with QuoteExecArgument and then escaping every string
 * value with EscapeValue. WriteDesktopLauncher checks the file name, writes the text to a
 * temporary file beside the target, sets its mode, syncs it, and renames it over the target.
 */
#include "platform/DesktopShortcut.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Null and "" both become null, so callers test a single case.
const char* NonEmpty(const char* s) {
    return s && *s ? s : nullptr;
}

// A lone "/" is kept: "/home/u//" becomes "/home/u", "/" stays "/".
std::string WithoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

// XDG_DESKTOP_DIR="..." from user-dirs.dirs: shell-style double-quoted, "$HOME/..." or absolute.
std::optional<std::string> DesktopFromUserDirs(const std::string& path, const char* home) {
    // Opened without blocking and read only when it is a regular file (a FIFO must not hang us).
    std::string text;
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return std::nullopt;
        struct stat st {};
        bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        char buf[4096];
        ssize_t n = 0;
        // Reading goes on after EINTR and stops at end of file or any other error, keeping what
        // was read so far.
        while (regular && ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)))
            if (n > 0)
                text.append(buf, static_cast<size_t>(n));
        ::close(fd);
        if (!regular)
            return std::nullopt;
    }
    std::istringstream in(text);
    std::optional<std::string> result;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        // 16 is the length of "XDG_DESKTOP_DIR="; leading blanks and tabs before the key are
        // skipped.
        if (start == std::string::npos || line.compare(start, 16, "XDG_DESKTOP_DIR=") != 0)
            continue;
        std::string value = line.substr(start + 16);
        if (value.size() < 2 || value.front() != '"')
            continue;
        std::string unquoted;
        bool closed = false;
        for (size_t i = 1; i < value.size(); ++i) {
            char c = value[i];
            // A backslash takes the next character literally; a backslash as the last character is
            // kept as it is.
            if (c == '\\' && i + 1 < value.size()) {
                unquoted += value[++i];
            } else if (c == '"') {
                closed = true;
                break;
            } else {
                unquoted += c;
            }
        }
        // A value with no closing quote is ignored; anything after the closing quote is ignored
        // too.
        if (!closed)
            continue;
        // "$HOME" counts only whole or before '/': with home "/home/u/", "$HOME/Desktop" becomes
        // "/home/u/Desktop", while "$HOMEX" is not absolute and is skipped.
        if (unquoted.compare(0, 5, "$HOME") == 0 && (unquoted.size() == 5 || unquoted[5] == '/')) {
            // Without HOME the line is skipped, and an earlier result is kept.
            if (!home)
                continue;
            unquoted = WithoutTrailingSlash(home) + unquoted.substr(5);
        } else if (unquoted.empty() || unquoted.front() != '/') {
            continue; // only absolute paths and $HOME paths are allowed there
        }
        result = WithoutTrailingSlash(unquoted); // the last assignment wins, as in the shell
    }
    return result;
}

// The escapes of a string value (backslash, line breaks, tab); a leading blank becomes "\s".
std::string EscapeValue(std::string_view v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        char c = v[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case ' ':
            // Only the first character is escaped: " a b" becomes "\sa b".
            out += i == 0 ? "\\s" : " ";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A plain name is one path component with no control characters, so the launcher lands directly in
// the given directory and the name cannot break into several lines.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (unsigned char c : name)
        if (c == '/' || c < 0x20 || c == 0x7f)
            return false;
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A short write is not an error: the written prefix is dropped and the rest is written
        // again.
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

std::optional<std::string> DesktopDirectoryFrom(const char* xdgDesktopDir, const char* xdgConfigHome,
                                                const char* home, bool* named) {
    xdgDesktopDir = NonEmpty(xdgDesktopDir);
    xdgConfigHome = NonEmpty(xdgConfigHome);
    home = NonEmpty(home);
    // Set to true first and cleared only when falling back to the $HOME/Desktop guess.
    if (named)
        *named = true;
    if (xdgDesktopDir)
        return WithoutTrailingSlash(xdgDesktopDir);
    std::string configDir;
    // A relative XDG_CONFIG_HOME is ignored, and $HOME/.config is used instead.
    if (xdgConfigHome && xdgConfigHome[0] == '/')
        configDir = xdgConfigHome;
    else if (home)
        configDir = std::string(home) + "/.config";
    if (!configDir.empty()) {
        if (std::optional<std::string> dir = DesktopFromUserDirs(configDir + "/user-dirs.dirs", home))
            return dir;
    }
    if (named)
        *named = false;
    // With HOME "/home/u/", the result is "/home/u/Desktop".
    if (home)
        return WithoutTrailingSlash(home) + "/Desktop";
    return std::nullopt;
}

std::optional<std::string> DesktopDirectory(bool* named) {
    return DesktopDirectoryFrom(std::getenv("XDG_DESKTOP_DIR"), std::getenv("XDG_CONFIG_HOME"),
                                std::getenv("HOME"), named);
}

std::string QuoteExecArgument(std::string_view arg) {
    static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string quoted;
    // An empty argument is written as "" so that it stays an argument.
    if (arg.empty() || arg.find_first_of(kReserved) != std::string_view::npos) {
        quoted += '"';
        for (char c : arg) {
            // For example, a b$c becomes "a b\$c".
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        quoted += '"';
    } else {
        quoted = arg;
    }
    // A literal percent sign would otherwise start a field code.
    std::string out;
    // Doubling comes after quoting, so it applies inside the quotes as well: 50% becomes 50%%.
    for (char c : quoted) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

std::string FormatDesktopEntry(const DesktopLauncher& l) {
    std::string exec = QuoteExecArgument(l.target);
    for (const auto& a : l.arguments) {
        exec += ' ';
        exec += QuoteExecArgument(a);
    }
    std::string t = "[Desktop Entry]\n";
    t += "Type=Application\n";
    t += "Version=1.0\n";
    t += "Name=" + EscapeValue(l.name) + "\n";
    if (!l.comment.empty())
        t += "Comment=" + EscapeValue(l.comment) + "\n";
    // Exec gets two layers: the argument `a"b` is quoted to `"a\"b"`, and EscapeValue then doubles
    // the backslash, giving `"a\\"b"`.
    t += "Exec=" + EscapeValue(exec) + "\n";
    if (!l.workingDirectory.empty())
        t += "Path=" + EscapeValue(l.workingDirectory) + "\n";
    if (!l.icon.empty())
        t += "Icon=" + EscapeValue(l.icon) + "\n";
    t += "Terminal=false\n";
    return t;
}

bool WriteDesktopLauncher(const std::string& directory, const DesktopLauncher& launcher, std::string* error) {
    auto fail = [error](std::string why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    // This check also keeps dir.back() below from being called on an empty string.
    if (directory.empty())
        return fail("no folder");
    if (!IsPlainFileName(launcher.fileName))
        return fail("\"" + launcher.fileName + "\" is not a file name");
    std::string dir = directory;
    if (dir.back() != '/')
        dir += '/';
    const std::string path = dir + launcher.fileName;
    struct stat st {};
    // A directory in the launcher's place is reported before any temporary file is made.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return fail(std::strerror(EISDIR));
    // The temporary file sits in the same directory, so the rename below replaces the target in a
    // single step.
    std::string tmp = path + ".tmpXXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return fail(std::strerror(errno));
    // The steps run in order and stop at the first failure, whose errno is kept in saved.
    bool ok = WriteAll(fd, FormatDesktopEntry(launcher)) && ::fchmod(fd, 0755) == 0 && ::fsync(fd) == 0;
    int saved = ok ? 0 : errno;
    // A close failure is reported only when every earlier step succeeded, so the first error wins.
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0)
        return true;
    if (ok)
        saved = errno;
    ::unlink(tmp.c_str());
    return fail(std::strerror(saved));
}
