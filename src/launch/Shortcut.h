#pragma once
// The desktop shortcut of a game: starts the emulator directly on it with the emulator option
// file and renderer the main window shows, without controller or network options.

#include <string>
#include <vector>

// What the shortcut is made from, already resolved by the launch side.
struct ShortcutRequest {
    int gameNumber = 0;
    std::string setName;
    std::string optionFile; // relative to the program directory: kcfg/<set>kivo.cfg or kcfg/defaultkivo.cfg
    std::string rendererModule;   // d3d_renderer.kvo, ...
    std::string rendererFileName; // below rcfg/ (set + type + ".cfg"); empty: no renderer file option
};

inline constexpr int kShortcutIconIndex = 6;
inline constexpr const char* kShortcutDescription = "Created by KiVoGUI";
inline constexpr const char* kShortcutIconFile = "KiVoGUI.png";

struct ShortcutDescription {
    std::string fileName; // in the desktop directory: set name + ".desktop"
    std::string name;     // the set name
    std::string target;   // program directory + the emulator's executable
    std::vector<std::string> arguments;
    std::string workingDirectory; // the program directory, with its trailing separator
    std::string description;      // "Created by KiVoGUI"
    std::string iconFile;         // the installed icon's theme name, else program directory + "KiVoGUI.png"
    int iconIndex = kShortcutIconIndex;
};

// The arguments: the game number, --use-config-file=, --renderer= and, when there is a renderer
// file, --use-renderer-cfg-file=, every path on the program directory.
ShortcutDescription DescribeShortcut(const std::string& programDir, const ShortcutRequest& request);

// Writes the shortcut into the desktop directory, replacing one of the same name. A desktop folder
// the user's configuration names ($XDG_DESKTOP_DIR, user-dirs.dirs) is created when missing. When
// the shortcut cannot be made (no desktop folder, a write that fails) the user is told why, naming
// the folder, and false is returned.
bool CreateDesktopShortcut(const std::string& programDir, const ShortcutRequest& request);
// The same into `desktopDir`, which must exist, without a message; `error` says why it failed.
bool CreateDesktopShortcutIn(const std::string& desktopDir, const std::string& programDir,
                             const ShortcutRequest& request, std::string* error = nullptr);

inline constexpr const char* kShortcutFailedText = "Cannot create the desktop shortcut";
