#pragma once
// The reading rule of the line files (renderer files, emulator option files): key = text before
// the first "=", trimmed; value = text after it, cut before the first ";", trimmed. Lines
// without "=" carry nothing. Keys are compared exactly by the readers; the last line of a key wins.

#include <string>
#include <string_view>
#include <vector>

struct LineFileEntry {
    std::string key;
    std::string value;
};

// Every line with "=", in file order. Accepts CR LF and LF.
std::vector<LineFileEntry> ParseLineFile(std::string_view text);

// Trims blanks, tabs, CR and LF on both sides.
std::string_view TrimLineFileText(std::string_view text);
