/*
 * Finds and remembers the folder that holds the emulator executable. WhyNotProgramFolder is the
 * one test of a candidate folder. ResolveProgramFolder tries the command-line argument, then the
 * executable's folder, then the remembered folder. The remembered folder lives in one file under
 * the user's configuration directory; ReadRememberedFolder reads it, RememberFolder replaces it,
 * and NoProgramFolderMessage turns a failed resolution into text for the user.
 */
#include "app/ProgramFolder.h"

#include "app/FileIO.h"
#include "platform/ProgramDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kConfigFolder = "KiVoGUI";
constexpr const char* kFolderFileName = "program-folder";

// Adding kPathSep only when it is missing makes "/opt/kivo" and "/opt/kivo/" give the same result;
// an empty dir stays empty.
std::string WithTrailingSep(std::string dir) {
    if (!dir.empty() && dir.back() != kPathSep)
        dir += kPathSep;
    return dir;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace

// The checks run in a fixed order, so the reason names the first one that fails; stat follows
// symbolic links, so a link to a folder or to the executable qualifies.
std::optional<std::string> WhyNotProgramFolder(const std::string& dir) {
    if (dir.empty())
        return std::string("no folder was given");
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0)
        return dir + " does not exist (" + std::strerror(errno) + ")";
    if (!S_ISDIR(st.st_mode))
        return dir + " is not a folder";
    const std::string exe = JoinPath(WithTrailingSep(dir), EmulatorExecutableName());
    if (::stat(exe.c_str(), &st) != 0)
        return std::string("there is no ") + EmulatorExecutableName() + " in " + dir;
    if (!S_ISREG(st.st_mode))
        return exe + " is not a file";
    // access tests execute permission for the real user and group IDs.
    if (::access(exe.c_str(), X_OK) != 0)
        return exe + " is not executable";
    return std::nullopt;
}

ProgramFolderResolution ResolveProgramFolder(const std::string& argument, const std::string& executableDir,
                                             const std::optional<std::string>& remembered) {
    ProgramFolderResolution r;
    // An argument is not checked here, so a wrong one is never replaced by the other sources.
    if (!argument.empty()) {
        r.source = ProgramFolderSource::Argument;
        r.dir = WithTrailingSep(argument);
        return r;
    }
    if (!WhyNotProgramFolder(executableDir)) {
        r.source = ProgramFolderSource::BesideExecutable;
        r.dir = WithTrailingSep(executableDir);
        return r;
    }
    if (remembered) {
        // A remembered folder that fails fills rememberedGone and reason while source stays None,
        // so NoProgramFolderMessage can say why.
        if (std::optional<std::string> why = WhyNotProgramFolder(*remembered)) {
            r.rememberedGone = *remembered;
            r.reason = *why;
        } else {
            r.source = ProgramFolderSource::Remembered;
            r.dir = WithTrailingSep(*remembered);
        }
    }
    return r;
}

ProgramFolderResolution ResolveProgramFolder(const std::string& argument, const std::string& executableDir) {
    // The first pass has no remembered folder, so the file is read only when neither the argument
    // nor the executable's folder resolves.
    ProgramFolderResolution r = ResolveProgramFolder(argument, executableDir, std::nullopt);
    if (r.source != ProgramFolderSource::None)
        return r;
    return ResolveProgramFolder(argument, executableDir, ReadRememberedFolder());
}

std::string RememberedFolderFile() {
    std::string base = Env("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an unset one: HOME=/home/u then gives
    // /home/u/.config/KiVoGUI/program-folder.
    if (base.empty() || base.front() != '/') {
        const std::string home = Env("HOME");
        if (home.empty())
            return std::string();
        base = JoinPath(home, ".config");
    }
    return JoinPath(JoinPath(base, kConfigFolder), kFolderFileName);
}

std::optional<std::string> ReadRememberedFolder() {
    const std::string file = RememberedFolderFile();
    if (file.empty())
        return std::nullopt;
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text)
        return std::nullopt;
    // The path is the whole file less the one line feed written after it, so a folder name
    // may hold any byte.
    if (!text->empty() && text->back() == '\n')
        text->pop_back();
    // An empty file counts as nothing remembered.
    if (text->empty())
        return std::nullopt;
    return text;
}

bool RememberFolder(const std::string& dir, std::string* error) {
    const std::string file = RememberedFolderFile();
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (file.empty())
        return fail("neither XDG_CONFIG_HOME nor HOME names a configuration folder");
    const std::string folder = std::filesystem::path(file).parent_path().string();
    std::error_code ec;
    // create_directories succeeds when the folder already exists, so ec is set only on a real
    // failure.
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return fail(folder + ": " + ec.message());
    std::string text = dir;
    // Trailing separators are dropped but a lone "/" stays: "/opt/kivo//" is stored as
    // "/opt/kivo", and the root as "/".
    while (text.size() > 1 && text.back() == kPathSep)
        text.pop_back();
    if (!WriteFileAtomically(file, text + "\n"))
        return fail(file + " could not be written");
    return true;
}

std::string NoProgramFolderMessage(const ProgramFolderResolution& r) {
    std::string text;
    // The first sentence appears only when a remembered folder was tried and refused.
    if (!r.rememberedGone.empty())
        text = "The remembered program folder cannot be used: " + r.reason + ".\n";
    text += std::string("No program folder holding ") + EmulatorExecutableName() +
            " was found: give one with --program-dir DIR.";
    return text;
}
