#include "renderer/LineFile.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

std::string_view TrimLineFileText(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<LineFileEntry> ParseLineFile(std::string_view text) {
    std::vector<LineFileEntry> entries;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        pos = eol == std::string_view::npos ? text.size() : eol + 1;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        std::string_view value = line.substr(eq + 1);
        size_t semicolon = value.find(';');
        if (semicolon != std::string_view::npos)
            value = value.substr(0, semicolon);
        entries.push_back(
            {std::string(TrimLineFileText(line.substr(0, eq))), std::string(TrimLineFileText(value))});
    }
    return entries;
}
