#pragma once
// File helpers shared by every file format: whole-file reads, atomic replacement, the
// "leading decimal digits" number rule and the "%d" writer, safe names.

#include <optional>
#include <string>
#include <string_view>

// Opens `path` without blocking (read-only, or read-write with `forWriting`) and keeps it only
// when it is a regular file: a FIFO, device or directory in place of a file reads as missing.
// -1 when there is no regular file; errno is ENOENT when nothing (or a dangling symlink) is there.
int OpenRegularFile(const std::string& path, bool forWriting = false);

// Reads the rest of an open file; nullopt on a read error.
std::optional<std::string> ReadOpenFile(int fd);

// Reads the whole file; nullopt when it cannot be opened or is not a regular file.
std::optional<std::string> ReadWholeFile(const std::string& path);

// A configuration file as its loaders take it: nullopt also when the file holds nothing but blank
// space, so an empty file left by a kill or a full disk counts as missing and is rewritten.
std::optional<std::string> ReadConfigFile(const std::string& path);

// Temporary files of WriteFileAtomically ("<name>.tmpXXXXXX") older than a minute, left in `dir`
// by a program that was killed between writing and renaming, are removed. A younger one may
// belong to a write under way in another process.
void RemoveStaleTemporaryFiles(const std::string& dir);
bool IsTemporaryFileName(std::string_view name);

// Replaces `path` with `bytes`: writes a temporary file in the same directory, flushes it and
// renames it over the target, so a crash or a full disk never leaves a half-written file.
// The file comes into being only through that rename: a symlink in place of the target is
// replaced itself and its target is never written or created. The permissions of an existing
// target are kept. Returns false (and leaves the target as it was) when anything fails.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Makes the file `name` that did not exist in the open directory `dirFd`: the bytes go to a
// temporary file beside it, which is renamed into place. No disk wait, since no earlier content
// can be lost; permissions 0644. False (and nothing left behind) when anything fails.
bool CreateFileAt(int dirFd, const std::string& name, std::string_view bytes);

// Appends to `path`, creating it when missing (never through a dangling symlink). Only a regular
// file is appended to.
bool AppendToFile(const std::string& path, std::string_view bytes);

bool FileExists(const std::string& path); // a regular file that can be opened for reading
bool DirectoryExists(const std::string& path);

// The number rule of every settings file: optional white space, an optional sign, then the
// leading decimal digits; no digits give 0. Values beyond int are clamped.
int ParseLeadingInt(std::string_view text);

// "%d"
std::string FormatInt(int value);

// A name that stays inside its directory when joined into a path: not empty, not "." or "..",
// no "/" or "\", no control characters.
bool IsSafeFileName(std::string_view name);

// Joins text lines with CR LF, the line ending of every file the system writes.
inline constexpr std::string_view kEol = "\r\n";
