#include "launch/Shortcut.h"

#include "app/FileIO.h"
#include "platform/DesktopShortcut.h"
#include "platform/ProgramDirectory.h"

namespace {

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
    d.arguments.push_back(FormatInt(request.gameNumber));
    d.arguments.push_back("--use-config-file=" + s + request.optionFile);
    d.arguments.push_back("--renderer=" + s + request.rendererModule);
    if (!request.rendererFileName.empty())
        d.arguments.push_back("--use-renderer-cfg-file=" + s + "rcfg" + kPathSep + request.rendererFileName);
    d.workingDirectory = s;
    d.description = kShortcutDescription;
    // An installed front end has its icon in the theme; a portable one keeps it beside itself.
    const std::string themeIcon = InstalledIconName();
    d.iconFile = themeIcon.empty() ? s + kShortcutIconFile : themeIcon;
    return d;
}

bool CreateDesktopShortcutIn(const std::string& desktopDir, const std::string& programDir,
                             const ShortcutRequest& request) {
    if (!IsSafeFileName(request.setName) || request.optionFile.empty() || request.rendererModule.empty())
        return false;
    ShortcutDescription d = DescribeShortcut(programDir, request);
    DesktopLauncher launcher;
    launcher.fileName = d.fileName;
    launcher.name = d.name;
    launcher.target = d.target;
    launcher.arguments = d.arguments;
    launcher.workingDirectory = d.workingDirectory;
    launcher.comment = d.description;
    launcher.icon = d.iconFile;
    return WriteDesktopLauncher(desktopDir, launcher);
}

bool CreateDesktopShortcut(const std::string& programDir, const ShortcutRequest& request) {
    std::optional<std::string> desktop = DesktopDirectory();
    if (!desktop)
        return false;
    return CreateDesktopShortcutIn(*desktop, programDir, request);
}
