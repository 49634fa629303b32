/*
 * Works out the program directory. A folder given to SetProgramDirectory is made absolute, given a
 * trailing separator and kept in g_override, and it wins over the running executable's folder,
 * which is read from /proc/self/exe. The file also joins paths and finds the installed icon
 * relative to the executable's folder.
 */
#include "platform/ProgramDirectory.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Empty means no override; both GetProgramDirectory and ProgramDirectoryWasGiven test exactly
// that.
std::string g_override;

std::string WithTrailingSep(std::string dir) {
    if (dir.empty() || dir.back() != kPathSep)
        dir += kPathSep;
    return dir;
}
} // namespace

void SetProgramDirectory(const std::string& dir) {
    if (dir.empty()) {
        g_override.clear();
        return;
    }
    char buf[PATH_MAX];
    // realpath only succeeds for an existing folder. A missing absolute one is kept as typed, and
    // a missing relative one is put under the current directory: "games" run from /opt becomes
    // "/opt/games/".
    if (::realpath(dir.c_str(), buf))
        g_override = WithTrailingSep(buf);
    else if (!dir.empty() && dir.front() == '/')
        g_override = WithTrailingSep(dir);
    else {
        char cwd[PATH_MAX];
        g_override =
            WithTrailingSep((::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" : std::string()) + dir);
    }
}

bool ProgramDirectoryWasGiven() {
    return !g_override.empty();
}

std::string GetProgramDirectory() {
    if (!g_override.empty())
        return g_override;
    return ExecutableDirectory();
}

std::string ExecutableDirectory() {
    char buf[PATH_MAX];
    // readlink adds no terminator, so the string is built from n; on failure the result is "./".
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "./";
    std::string exe(buf, static_cast<size_t>(n));
    size_t slash = exe.find_last_of(kPathSep);
    return slash == std::string::npos ? std::string("./") : exe.substr(0, slash + 1);
}

const char* AppId() {
    return KIVO_APP_ID;
}

const char* AppVersion() {
    return KIVO_VERSION;
}

std::string InstalledIconNameFor(const std::string& executableDir) {
    const std::string icon =
        JoinPath(executableDir, std::string("../share/icons/hicolor/scalable/apps/") + AppId() + ".svg");
    struct stat st {};
    return ::stat(icon.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? std::string(AppId()) : std::string();
}

std::string InstalledIconName() {
    return InstalledIconNameFor(ExecutableDirectory());
}

const char* EmulatorExecutableName() {
    return "kivo";
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty())
        return name;
    if (dir.back() == kPathSep)
        return dir + name;
    return dir + kPathSep + name;
}
