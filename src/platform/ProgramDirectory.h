#pragma once
// The program directory: where the front end, the emulator and every file they share live.

#include <string>

// The directory of the running executable, with a trailing separator; or the directory given
// to SetProgramDirectory (--program-dir), made absolute and given a trailing separator.
std::string GetProgramDirectory();
void SetProgramDirectory(const std::string& dir);

// The emulator's executable name on this platform ("kivo"; "KiVo.exe" on Windows).
const char* EmulatorExecutableName();

// Joins a program-directory path (ending in a separator) and a relative name.
std::string JoinPath(const std::string& dir, const std::string& name);

inline constexpr char kPathSep = '/';
