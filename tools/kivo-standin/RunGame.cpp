// kivo N [options]: says what it understood of a launch and records the argument vector.
//
// Test-double behaviour, chosen by environment variables:
//   KIVO_STANDIN_OUTPUT=large:N   after the report, N more bytes on standard output
//   KIVO_STANDIN_OUTPUT=stderr    everything on standard error, nothing on standard output
//   KIVO_STANDIN_OUTPUT=no-newline  the output ends without a line feed
//   KIVO_STANDIN_OUTPUT=interleaved  report lines alternate between standard output and error
//   KIVO_STANDIN_DELAY_MS=N       waits N milliseconds before it ends (a slow emulator)

#include "StandIn.h"

#include "app/FileIO.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

enum class OptionKind { SettingsFile, Module, Flag, Value };

struct KnownOption {
    std::string_view name; // with "=" when it takes a value
    OptionKind kind;
};

constexpr KnownOption kOptions[] = {
    {"--use-config-file=", OptionKind::SettingsFile},
    {"--renderer=", OptionKind::Module},
    {"--use-renderer-cfg-file=", OptionKind::SettingsFile},
    {"--controller=", OptionKind::Module},
    {"--use-controller-cfg-file=", OptionKind::SettingsFile},
    {"--netgame-server", OptionKind::Flag},
    {"--netgame-connect=", OptionKind::Value},
};

// Every non-empty line is a comment (";" or "#"), a "[section]" or "key=value" with a key.
// Returns the number of keys, or -(line number) of the first line that is none of these.
long ParseSettingsText(std::string_view text) {
    long keys = 0;
    long lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos)
            continue;
        line.remove_prefix(first);
        if (line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[' && line.find(']') != std::string_view::npos)
            continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos || line.find_first_not_of(" \t") == eq)
            return -lineNo;
        ++keys;
    }
    return keys;
}

std::string DescribeFile(const std::string& path, bool parse) {
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text)
        return "missing";
    if (!parse)
        return "exists";
    long keys = ParseSettingsText(*text);
    if (keys < 0)
        return "exists, does not parse (line " + std::to_string(-keys) + ")";
    return "exists, parses (" + std::to_string(keys) + " keys)";
}

// One argument a field: tabs, line feeds and backslashes escaped so that a line is one run.
std::string LogField(std::string_view arg) {
    std::string out;
    for (char c : arg) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

bool IsGameNumber(std::string_view s) {
    if (s.empty() || s.size() > 9)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

int RunGame(const std::vector<std::string>& args) {
    // Record the argument vector first so that tests see exactly what the front end passed.
    std::string record;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            record += '\t';
        record += LogField(args[i]);
    }
    record += '\n';
    AppendToFile(StandInDirectory() + "standin-runs.log", record);

    std::vector<std::string> lines;
    int status = 0;
    if (args.empty() || !IsGameNumber(args[0])) {
        lines.push_back("kivo stand-in: no game number (usage: kivo N [options])");
        status = 2;
    } else {
        lines.push_back("kivo stand-in: game " + std::to_string(std::atol(args[0].c_str())));
    }
    for (size_t i = args.empty() ? 0 : 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool known = false;
        for (const auto& o : kOptions) {
            bool takesValue = o.name.back() == '=';
            if (takesValue ? a.rfind(o.name, 0) != 0 : a != o.name)
                continue;
            known = true;
            std::string value = takesValue ? a.substr(o.name.size()) : std::string();
            switch (o.kind) {
            case OptionKind::SettingsFile:
                lines.push_back("  " + std::string(o.name) + value + " : " + DescribeFile(value, true));
                break;
            case OptionKind::Module:
                lines.push_back("  " + std::string(o.name) + value + " : " + DescribeFile(value, false));
                break;
            case OptionKind::Flag:
                lines.push_back("  " + std::string(o.name));
                break;
            case OptionKind::Value:
                lines.push_back("  " + std::string(o.name) + value);
                break;
            }
            break;
        }
        if (!known && !(i == 0 && status == 2)) {
            lines.push_back("  unknown option: " + a);
            status = 2;
        }
    }

    const char* mode = std::getenv("KIVO_STANDIN_OUTPUT");
    std::string_view m = mode ? mode : "";
    for (size_t i = 0; i < lines.size(); ++i) {
        int fd = 1;
        if (m == "stderr" || (m == "interleaved" && i % 2 == 1))
            fd = 2;
        bool lastLine = i + 1 == lines.size();
        WriteAll(fd, lines[i] + (lastLine && m == "no-newline" ? "" : "\n"));
    }
    if (m.rfind("large:", 0) == 0) {
        size_t n = std::strtoul(std::string(m.substr(6)).c_str(), nullptr, 10);
        std::string chunk;
        for (int i = 0; i < 64; ++i)
            chunk += "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+\n"[i % 64];
        while (n > 0) {
            size_t part = n < chunk.size() ? n : chunk.size();
            WriteAll(1, std::string_view(chunk).substr(0, part));
            n -= part;
        }
    }
    if (const char* delay = std::getenv("KIVO_STANDIN_DELAY_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(delay)));
    return status;
}
