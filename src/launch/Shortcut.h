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

// Writes the shortcut into the desktop directory, replacing one of the same name. Nothing is
// written and nothing is shown when there is no desktop directory (no HOME), the set name is not a
// plain file name, or the file cannot be written; false then.
bool CreateDesktopShortcut(const std::string& programDir, const ShortcutRequest& request);
bool CreateDesktopShortcutIn(const std::string& desktopDir, const std::string& programDir,
                             const ShortcutRequest& request);
