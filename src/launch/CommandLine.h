#pragma once
// The command line as text. Processes start from an argument vector; the text form is what the
// debug log and the command-line command show, one blank between arguments.

#include <string>
#include <string_view>
#include <vector>

// An argument as the text form writes it: unchanged, unless it is empty or holds a blank, a tab, a
// line break or a quote; then it is enclosed in double quotes with '"', '\', '$' and '`' escaped by
// a backslash, so that a POSIX shell reads it back as the same argument.
std::string QuoteArgument(std::string_view arg);

// The arguments joined with single blanks, each quoted as above.
std::string JoinCommandLine(const std::vector<std::string>& argv);
