#pragma once
// Whole-file reading for the many small files of a catalogue load (dat files, per-game files):
// open, one read, close when the file is small, so a load of 40,000 games makes few system calls.

#include <string>
#include <string_view>

// Reads the whole regular file at `path` into `out`. False when it cannot be opened or is not
// a regular file.
bool ReadSmallFile(const std::string& path, std::string& out);

// The value GetValue(section, key, def) of CIniFile would give for this text opened
// case-insensitively: the first section of that name, the last key of that name in it, the value
// cut at its last ";". Lets a load read one value of a per-game file without the store.
std::string IniLookup(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view def);
