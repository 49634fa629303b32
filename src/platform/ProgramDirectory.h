#pragma once
// The program directory: where the front end, the emulator and every file they share live.

#include <string>

// The directory of the running executable, with a trailing separator; or the directory given
// to SetProgramDirectory (--program-dir), made absolute and given a trailing separator.
std::string GetProgramDirectory();
void SetProgramDirectory(const std::string& dir);
// True once SetProgramDirectory was given a folder (--program-dir).
bool ProgramDirectoryWasGiven();

// The running executable's folder, with a trailing separator.
std::string ExecutableDirectory();

// The application id shared by the desktop entry, the icon and the metainfo, and the version.
const char* AppId();
const char* AppVersion();

// The icon's theme name when the program runs from an installation (its icon sits in
// <prefix>/share/icons/hicolor beside <prefix>/bin); empty for a portable copy.
std::string InstalledIconName();
std::string InstalledIconNameFor(const std::string& executableDir);

// The emulator's executable name on this platform ("kivo"; "KiVo.exe" on Windows).
const char* EmulatorExecutableName();

// Joins a program-directory path (ending in a separator) and a relative name.
std::string JoinPath(const std::string& dir, const std::string& name);

inline constexpr char kPathSep = '/';
