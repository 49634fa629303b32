/*
 * Turns the per-game dat files into GameRecords and lists them. ParseDatText scans the lines once,
 * keeping the known keys and collecting the RomInfo values, then splits each value into a
 * RomEntry. ParseDatFile reads a whole file before parsing it. ListDatBaseNames gives the sorted
 * base names, which fix the order in which a load reads the games.
 */
#include "catalogue/DatFile.h"

#include "app/FileIO.h"
#include "app/TextLines.h"
#include "catalogue/FastRead.h"
#include "platform/ProgramDirectory.h"

#include <algorithm>
#include <dirent.h>

void ParseDatText(std::string_view text, GameRecord& record) {
    // These views point into `text`, so they are only valid during this call.
    std::vector<std::string_view> romInfo;
    ForEachLine(text, [&](std::string_view line) {
        auto field = SplitLineFileLine(line);
        if (!field)
            return;
        const std::string_view key = field->key;
        const std::string_view value = field->value;
        if (key == "Name")
            record.name = value;
        else if (key == "Description")
            record.description = value;
        else if (key == "GameNumber")
            record.gameNumber = ParseLeadingInt(value);
        else if (key == "System")
            record.system = value;
        else if (key == "Parent")
            record.parent = value;
        else if (key == "Bios")
            record.bios = value;
        else if (key == "RomInfo")
            romInfo.push_back(value);
    });
    // Entries are appended after any already present, so the reserve counts those too.
    record.romEntries.reserve(record.romEntries.size() + romInfo.size());
    for (std::string_view v : romInfo) {
        RomEntry e;
        // The split is at the last colon: "a:b:1234ABCD" gives fileName "a:b" and crcText
        // "1234ABCD". A value with no colon is all CRC, with an empty fileName.
        size_t colon = v.rfind(':');
        if (colon == std::string_view::npos) {
            e.crcText = v;
        } else {
            e.fileName = v.substr(0, colon);
            e.crcText = v.substr(colon + 1);
        }
        record.romEntries.push_back(std::move(e));
    }
}

bool ParseDatFile(const std::string& path, GameRecord& record) {
    std::string text;
    if (!ReadSmallFile(path, text))
        return false;
    ParseDatText(text, record);
    return true;
}

std::vector<std::string> ListDatBaseNames(const std::string& programDir) {
    std::vector<std::string> names;
    // A missing dats/ directory gives an empty list, the same as a directory with no dat files.
    DIR* dir = ::opendir(JoinPath(programDir, kDatDirectory).c_str());
    if (!dir)
        return names;
    while (dirent* e = ::readdir(dir)) {
        std::string_view n = e->d_name;
        size_t dot = n.rfind('.');
        if (dot == std::string_view::npos || n.substr(dot) != ".dat")
            continue;
        std::string_view base = n.substr(0, dot);
        if (!IsSafeFileName(base))
            continue;
        names.emplace_back(base);
    }
    ::closedir(dir);
    // Sorting removes any dependence on readdir order.
    std::sort(names.begin(), names.end());
    return names;
}
