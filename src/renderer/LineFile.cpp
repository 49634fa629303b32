/*
 * Turns text into key/value entries, one per line that SplitLineFileLine accepts, keeping
 * duplicates in file order so readers applying them in sequence let the last win.
 */
#include "renderer/LineFile.h"

#include "app/TextLines.h"

std::string_view TrimLineFileText(std::string_view text) {
    return TrimBlank(text);
}

std::vector<LineFileEntry> ParseLineFile(std::string_view text) {
    std::vector<LineFileEntry> entries;
    ForEachLine(text, [&](std::string_view line) {
        if (auto field = SplitLineFileLine(line))
            entries.push_back({std::string(field->key), std::string(field->value)});
    });
    return entries;
}
