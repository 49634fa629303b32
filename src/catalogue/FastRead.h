#pragma once
// Whole-file reading for the many small files of a catalogue load (dat files, per-game files):
// open, one read, close when the file is small, so a load of 40,000 games makes few system calls.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Reads the whole regular file at `path` into `out`. False when it cannot be opened or is not
// a regular file.
bool ReadSmallFile(const std::string& path, std::string& out);

// Reads whole small files into one buffer that is kept from file to file, so the many files of a
// load cost no allocation and no copy. Not shared between threads.
class SmallFileReader {
public:
    // The bytes of the regular file `name` in the open directory `dirFd` (AT_FDCWD: a path),
    // valid until the next Read; nullopt when it cannot be opened or is not a regular file, with
    // errno in `error` (ENOENT: there is no such file).
    std::optional<std::string_view> Read(int dirFd, const char* name, int* error = nullptr);

private:
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = 0;
};

// The value GetValue(section, key, def) of CIniFile would give for this text opened
// case-insensitively: the first section of that name, the last key of that name in it, the value
// cut at its last ";". Lets a load read one value of a per-game file without the store.
std::string IniLookup(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view def);
