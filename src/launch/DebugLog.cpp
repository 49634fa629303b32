/*
 * Formats and appends debug log entries: FormatDebugLogEntry builds one run's text with CR LF line
 * ends, and AppendDebugLog adds it at the end of the log, first ending a last line left without a
 * line feed. The overload without a time stamps the entry with the current local time.
 */
#include "launch/DebugLog.h"

#include "app/FileIO.h"
#include "platform/ProgramDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every LF (with or without a CR before it) becomes CR LF; a lone CR stays as it is.
void AppendWithCrLf(std::string& out, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A CR right before an LF is dropped here and the LF then writes kEol, so an existing CR
        // LF stays one CR LF rather than getting a second CR.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (c == '\n')
            out += kEol;
        else
            out += c;
    }
}

// True when the file exists, is not empty and its last byte is not a line feed.
bool LacksFinalLineEnd(const std::string& path) {
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    struct stat st {};
    // last starts as a line feed and known needs fstat, a non-empty size and a one-byte pread, so
    // an empty file or any failure counts as already ending properly.
    char last = '\n';
    const bool known = ::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1;
    ::close(fd);
    return known && last != '\n';
}

} // namespace

std::string DebugLogPath(const std::string& programDir) {
    return JoinPath(programDir, std::string(kDebugLogName));
}

std::string FormatDebugLogEntry(const std::tm& when, std::string_view commandLine, std::string_view output) {
    char date[256];
    // strftime returns 0 when the text does not fit in 256 bytes, and the entry then starts with
    // no date.
    size_t n = std::strftime(date, sizeof date, "%B %d, %Y %H:%M:%S", &when);
    std::string entry;
    // The 80 extra bytes cover the 55 dashes and the five CR LFs (65 bytes).
    entry.reserve(n + commandLine.size() + output.size() + 80);
    entry.append(date, n);
    entry += kEol;
    entry.append(55, '-');
    entry += kEol;
    AppendWithCrLf(entry, commandLine);
    entry += kEol;
    entry += kEol;
    AppendWithCrLf(entry, output);
    entry += kEol;
    return entry;
}

bool AppendDebugLog(const std::string& programDir, std::string_view commandLine, std::string_view output,
                    const std::tm& when) {
    std::string path = DebugLogPath(programDir);
    std::string entry;
    if (LacksFinalLineEnd(path))
        entry += kEol;
    entry += FormatDebugLogEntry(when, commandLine, output);
    return AppendToFile(path, entry);
}

bool AppendDebugLog(const std::string& programDir, std::string_view commandLine, std::string_view output) {
    std::time_t now = std::time(nullptr);
    // localtime yields null when the time cannot be converted; nothing is written then.
    const std::tm* local = std::localtime(&now);
    if (!local)
        return false;
    return AppendDebugLog(programDir, commandLine, output, *local);
}
