#pragma once
// KiVoGUIDebug.log: one entry per logged captured run, oldest first.

#include <ctime>
#include <string>
#include <string_view>

inline constexpr std::string_view kDebugLogName = "KiVoGUIDebug.log";

// Program directory + "KiVoGUIDebug.log".
std::string DebugLogPath(const std::string& programDir);

// One entry: the date and time ("%B %d, %Y %H:%M:%S"), a line of 55 dashes, the command line, an
// empty line, the output and a line end. Every line ends in CR LF, the output's own line feeds
// included.
std::string FormatDebugLogEntry(const std::tm& when, std::string_view commandLine, std::string_view output);

// Appends the entry for the current local time to the log, creating it when missing. Earlier
// entries are never rewritten, so a crash during a write cannot lose them. A log whose last line
// lacks its line end gets one first. False when the log cannot be written (the entry is lost).
bool AppendDebugLog(const std::string& programDir, std::string_view commandLine, std::string_view output);
bool AppendDebugLog(const std::string& programDir, std::string_view commandLine, std::string_view output,
                    const std::tm& when);
