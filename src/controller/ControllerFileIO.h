#pragma once
// Shared by the controller file, combo and layout writers: opening an INI file for update and
// writing it at once with a message when that fails.

#include <string>

class CIniFile;

// Opens `path` case-insensitive, created when missing. False, with a message, when it cannot be
// opened for writing.
bool OpenForUpdate(CIniFile& ini, const std::string& path, bool autoSave);

// Writes the file now when it was modified. False, with a message, when that fails.
bool WriteNow(CIniFile& ini);

// "\"path\"": the quotes of the stored form, without characters that would break the line.
std::string QuotePath(const std::string& path);
// The stored path with every double quote removed.
std::string UnquotePath(const std::string& value);
