#include "catalogue/DatFile.h"

#include "app/FileIO.h"
#include "catalogue/FastRead.h"
#include "platform/ProgramDirectory.h"

#include <algorithm>
#include <dirent.h>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

void ParseDatText(std::string_view text, GameRecord& record) {
    std::vector<std::string_view> romInfo;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        pos = eol == std::string_view::npos ? text.size() : eol + 1;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        std::string_view key = Trim(line.substr(0, eq));
        std::string_view value = line.substr(eq + 1);
        if (size_t semi = value.find(';'); semi != std::string_view::npos)
            value = value.substr(0, semi);
        value = Trim(value);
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
    }
    record.romEntries.reserve(record.romEntries.size() + romInfo.size());
    for (std::string_view v : romInfo) {
        RomEntry e;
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
    std::sort(names.begin(), names.end());
    return names;
}
