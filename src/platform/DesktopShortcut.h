#pragma once
// Desktop shortcuts as freedesktop launchers: a "<name>.desktop" file with the executable bit in
// the user's desktop directory.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kDesktopLauncherExtension = ".desktop";

struct DesktopLauncher {
    std::string fileName; // "<name>.desktop", placed in the desktop directory
    std::string name;     // what the desktop shows under the icon
    std::string target;   // absolute path of the executable
    std::vector<std::string> arguments;
    std::string workingDirectory;
    std::string comment;
    std::string icon; // absolute path of an image, a theme icon name, or empty
};

// The desktop directory: $XDG_DESKTOP_DIR; else XDG_DESKTOP_DIR of user-dirs.dirs in
// $XDG_CONFIG_HOME (default $HOME/.config), with "$HOME" replaced; else $HOME/Desktop. Empty or
// missing variables count as unset. nullopt when nothing names a directory. `named`, when given,
// is set when the user's configuration names the folder ($XDG_DESKTOP_DIR or user-dirs.dirs), so
// it may be created; $HOME/Desktop is only a guess.
std::optional<std::string> DesktopDirectory(bool* named = nullptr);
std::optional<std::string> DesktopDirectoryFrom(const char* xdgDesktopDir, const char* xdgConfigHome,
                                                const char* home, bool* named = nullptr);

// One argument of an Exec line: enclosed in double quotes (with '"', '`', '$' and '\' escaped)
// when it holds a character the Desktop Entry rules reserve, and '%' doubled.
std::string QuoteExecArgument(std::string_view arg);

// The whole [Desktop Entry] text, LF line ends, string values escaped.
std::string FormatDesktopEntry(const DesktopLauncher& launcher);

// Writes the launcher into `directory` (which must exist), replacing a file of the same name
// atomically, mode 0755. False when the name is not a plain file name or nothing could be written;
// `error`, when given, then says why (the system's reason).
bool WriteDesktopLauncher(const std::string& directory, const DesktopLauncher& launcher,
                          std::string* error = nullptr);
