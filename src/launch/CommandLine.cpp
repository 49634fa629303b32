/*
 * Writes an argument vector as one line that a POSIX shell splits back into the same arguments,
 * quoting only the arguments that need it.
 */
#include "launch/CommandLine.h"

std::string QuoteArgument(std::string_view arg) {
    // Example: "my game" becomes "my game" in double quotes, and an empty argument becomes a pair
    // of quotes.
    bool needsQuotes = arg.empty() || arg.find_first_of(" \t\r\n\"'") != std::string_view::npos;
    if (!needsQuotes)
        return std::string(arg);
    std::string out = "\"";
    for (char c : arg) {
        if (c == '"' || c == '\\' || c == '$' || c == '`')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string JoinCommandLine(const std::vector<std::string>& argv) {
    std::string text;
    for (size_t i = 0; i < argv.size(); ++i) {
        if (i)
            text += ' ';
        text += QuoteArgument(argv[i]);
    }
    return text;
}
