/*
 * Builds a desktop launcher that starts the emulator directly on one game, and writes it to the
 * desktop folder. DescribeShortcut resolves every path against the program directory.
 * CreateDesktopShortcutIn checks the request, copies the description into a DesktopLauncher and
 * writes it into a given folder. CreateDesktopShortcut finds the desktop folder, creates it only
 * when the user's settings name it, and turns every failure into one warning message.
 */
#include "launch/Shortcut.h"

#include "app/FileIO.h"
#include "app/MessageService.h"
#include "emucfg/EmulatorOptions.h"
#include "platform/DesktopShortcut.h"
#include "platform/ProgramDirectory.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// A separator is added only when one is missing: "/opt/kivo" becomes "/opt/kivo/", "/opt/kivo/"
// stays as it is, and an empty directory stays empty.
std::string WithTrailingSep(std::string dir) {
    if (!dir.empty() && dir.back() != kPathSep)
        dir += kPathSep;
    return dir;
}

} // namespace

ShortcutDescription DescribeShortcut(const std::string& programDir, const ShortcutRequest& request) {
    const std::string s = WithTrailingSep(programDir);
    ShortcutDescription d;
    d.fileName = request.setName + std::string(kDesktopLauncherExtension);
    d.name = request.setName;
    d.target = s + EmulatorExecutableName();
    // The emulator's arguments: the game number first, then option files given as absolute paths
    // built from the program directory.
    d.arguments.push_back(FormatInt(request.gameNumber));
    d.arguments.push_back("--use-config-file=" + s + request.optionFile);
    d.arguments.push_back("--renderer=" + s + request.rendererModule);
    if (!request.rendererFileName.empty())
        d.arguments.push_back("--use-renderer-cfg-file=" + s + "rcfg" + kPathSep + request.rendererFileName);
    d.workingDirectory = s;
    d.description = kShortcutDescription;
    // An installed front end has its icon in the theme; a portable one keeps it beside itself.
    const std::string themeIcon = InstalledIconName();
    // An empty theme name means no installed icon, so the PNG next to the program is used.
    d.iconFile = themeIcon.empty() ? s + kShortcutIconFile : themeIcon;
    return d;
}

bool CreateDesktopShortcutIn(const std::string& desktopDir, const std::string& programDir,
                             const ShortcutRequest& request, std::string* error) {
    // The set name becomes the launcher's file name, and the option file and renderer module
    // become arguments, so a request that fails these checks is refused before anything is
    // written.
    if (!IsSafeFileName(request.setName) || request.optionFile.empty() || request.rendererModule.empty()) {
        if (error)
            *error = "\"" + request.setName + "\" is no game a shortcut can start";
        return false;
    }
    ShortcutDescription d = DescribeShortcut(programDir, request);
    DesktopLauncher launcher;
    launcher.fileName = d.fileName;
    launcher.name = d.name;
    launcher.target = d.target;
    launcher.arguments = d.arguments;
    launcher.workingDirectory = d.workingDirectory;
    launcher.comment = d.description;
    launcher.icon = d.iconFile;
    return WriteDesktopLauncher(desktopDir, launcher, error);
}

bool CreateDesktopShortcut(const std::string& programDir, const ShortcutRequest& request) {
    auto refuse = [](const std::string& why) {
        ShowMessage(std::string(kShortcutFailedText) + "\n\n" + why, std::string(), MsgButtons::Ok,
                    MsgIcon::Warning);
        return false;
    };
    bool named = false;
    // `named` is set when the folder comes from the user's settings rather than a guess; it
    // decides below whether a missing folder may be created.
    std::optional<std::string> desktop = DesktopDirectory(&named);
    if (!desktop)
        return refuse("No desktop folder is known: HOME is not set.");
    struct stat st {};
    if (::stat(desktop->c_str(), &st) != 0) {
        // errno is saved at once, before the next calls can overwrite it.
        const int err = errno;
        // The folder the user's settings name is theirs to have; a guessed one is not made.
        if (!named || (err != ENOENT && err != ENOTDIR))
            return refuse("The desktop folder " + *desktop + " does not exist.");
        // Reached only for a named folder that is missing (ENOENT or ENOTDIR); any other stat
        // error is refused above.
        if (!EnsureDirectoryPath(*desktop))
            return refuse("The desktop folder " + *desktop + " cannot be created: " + std::strerror(errno));
    } else if (!S_ISDIR(st.st_mode)) {
        return refuse("The desktop folder " + *desktop + " is not a folder.");
    }
    std::string error;
    if (!CreateDesktopShortcutIn(*desktop, programDir, request, &error))
        return refuse("It cannot be written to the desktop folder " + *desktop + ": " + error);
    return true;
}
