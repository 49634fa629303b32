#include "catalogue/DatGeneration.h"

#include "app/FileIO.h"
#include "app/IniFile.h"
#include "app/MessageService.h"
#include "app/ProcessRunner.h"
#include "catalogue/SetListStream.h"
#include "emucfg/EmulatorOptions.h"
#include "platform/ProgramDirectory.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kSeparator = "\n\r";
constexpr const char* kGameTypeFile = "gamenum.dat";
constexpr const char* kDatDirectory = "dats/";

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    return s;
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, i)) {
        out.append(s, i, p - i);
        out += to;
        i = p + from.size();
    }
    out.append(s, i, std::string::npos);
    s = std::move(out);
}

// Line breaks inside a header value would start new lines in the dat file.
std::string OneLine(std::string_view s) {
    std::string out(s);
    std::replace(out.begin(), out.end(), '\n', ' ');
    std::replace(out.begin(), out.end(), '\r', ' ');
    return out;
}

// The end of an attribute value: the first "," or "]" from `from`, not past the header's "]".
size_t ValueEnd(std::string_view record, size_t from, size_t headerEnd) {
    size_t comma = record.find(',', from);
    return comma != std::string_view::npos && comma < headerEnd ? comma : headerEnd;
}

std::optional<std::string> Attribute(std::string_view record, size_t attrStart, size_t headerEnd,
                                     std::string_view name) {
    if (attrStart >= headerEnd)
        return std::nullopt;
    size_t at = record.substr(0, headerEnd).find(name, attrStart);
    if (at == std::string_view::npos)
        return std::nullopt;
    // The name is followed by one separator character (":"), then the value.
    size_t begin = at + name.size() + 1;
    size_t end = ValueEnd(record, at, headerEnd);
    if (begin >= end)
        return std::string();
    return OneLine(record.substr(begin, end - begin));
}

// `headerOnly`: set name and title, what JudgeRecord needs, without attributes and ROM lines.
ListSetsRecord ParseRecord(std::string_view record, int gameNumber, bool headerOnly = false) {
    ListSetsRecord r;
    r.gameNumber = gameNumber;
    size_t b = record.find('[');
    size_t e = b == std::string_view::npos ? std::string_view::npos : record.find(']', b + 1);
    if (b == std::string_view::npos || e == std::string_view::npos)
        return r; // no header: no set name, nothing to write
    r.hasHeader = true;
    size_t nameEnd = ValueEnd(record, b + 1, e);
    r.setName = std::string(record.substr(b + 1, nameEnd - b - 1));
    // The character just before "[" (normally a blank) is not part of the title.
    std::string title = OneLine(record.substr(0, b > 0 ? b - 1 : 0));
    r.title = std::string(TrimLeft(title));
    if (headerOnly)
        return r;
    // Attributes follow the set name, so a set or ROM named "parent..." is never taken for one.
    r.parent = Attribute(record, nameEnd, e, "parent");
    r.bios = Attribute(record, nameEnd, e, "BIOS");

    size_t start = e + 1;
    while (start < record.size()) {
        size_t nl = record.find('\n', start + 1);
        if (nl == std::string_view::npos)
            break;
        std::string_view line = TrimLeft(record.substr(start, nl - start));
        // A CR of a CR LF line end is not part of the data.
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            r.romInfo.push_back(ConvertRomLine(line));
        start = nl + 1;
    }
    return r;
}

std::string DatPath(const std::string& programDir, const std::string& setName) {
    return JoinPath(programDir, std::string(kDatDirectory) + setName + ".dat");
}

// Deletes every dats/ entry whose extension (from the last ".") is exactly ".dat".
void DeleteDatFiles(const std::string& datDir) {
    DIR* d = ::opendir(datDir.c_str());
    if (!d)
        return;
    std::vector<std::string> doomed;
    while (dirent* ent = ::readdir(d)) {
        std::string_view name = ent->d_name;
        size_t dot = name.rfind('.');
        if (dot == std::string_view::npos || name.substr(dot) != ".dat")
            continue;
        std::string path = datDir + std::string(name);
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
            doomed.push_back(std::move(path));
    }
    ::closedir(d);
    for (const auto& path : doomed)
        ::unlink(path.c_str());
}

} // namespace

std::string ConvertRomLine(std::string_view line) {
    std::string s(line);
    std::replace(s.begin(), s.end(), ' ', '/');
    ReplaceAll(s, "//", ":");
    ReplaceAll(s, "/", ":");
    for (int i = 0; i < 3; ++i)
        ReplaceAll(s, "::", ":");
    return s;
}

std::string SetListCutMessage(std::size_t keptBytes) {
    return "The emulator's set list was cut after " + std::to_string(keptBytes) +
           " bytes; the sets after that were not written";
}

std::vector<ListSetsRecord> CutListSetsRecords(std::string_view output) {
    std::vector<ListSetsRecord> records;
    ListSetsCutter cutter([&records](std::string_view record, int gameNumber) {
        records.push_back(ParseRecord(record, gameNumber));
    });
    cutter.Feed(output);
    return records;
}

RecordVerdict JudgeRecord(const ListSetsRecord& record) {
    // Without a header there is neither title nor set name; an empty title writes nothing.
    if (!record.hasHeader || record.title.empty())
        return RecordVerdict::EmptyTitle;
    return IsSafeFileName(record.setName) ? RecordVerdict::Write : RecordVerdict::BadSetName;
}

std::string FormatDatFile(const ListSetsRecord& record, std::string_view system) {
    std::string t;
    auto line = [&](std::string_view key, std::string_view value) {
        t += key;
        t += '=';
        t += value;
        t += kEol;
    };
    line("Name", record.setName);
    line("Description", record.title);
    line("GameNumber", FormatInt(record.gameNumber));
    line("System", system);
    if (record.parent)
        line("Parent", *record.parent);
    if (record.bios)
        line("Bios", *record.bios);
    for (const auto& rom : record.romInfo)
        line("RomInfo", rom);
    line("Comments", "none");
    return t;
}

std::string DefaultBoardFor(int n) {
    struct Range {
        int first, last;
        const char* board;
    };
    static const Range kTable[] = {{1, 7, "ZN1"},   {8, 21, "ZN2"},  {22, 23, "ZN1"}, {24, 24, "ZN2"},
                                   {25, 25, "ZN1"}, {26, 29, "RZ"},  {30, 38, "FX1"}, {39, 54, "S11"},
                                   {55, 58, "KN1"}, {59, 63, "S12"}, {64, 70, "TPS"}, {71, 71, "ZN1"}};
    for (const auto& r : kTable)
        if (n >= r.first && n <= r.last)
            return r.board;
    return {};
}

bool WriteGameTypeTable(const std::string& programDir) {
    EnsureDirectoryPath(JoinPath(programDir, kDatDirectory));
    std::string t = "[Game type]";
    t += kEol;
    for (int n = 1; n <= 71; ++n) {
        t += FormatInt(n) + "=" + DefaultBoardFor(n);
        t += kEol;
    }
    if (!WriteFileAtomically(JoinPath(programDir, kGameTypeFile), t)) {
        ShowMessage(std::string(kGameTypeFile) + " was not created");
        return false;
    }
    return true;
}

namespace {

// gamenum.dat, written with the default table first when it has no "Game Type" 1.
std::unique_ptr<CIniFile> OpenGameTypeTable(const std::string& programDir) {
    const std::string tablePath = JoinPath(programDir, kGameTypeFile);
    auto table = std::make_unique<CIniFile>();
    table->Open(tablePath, true, true, true, false);
    if (table->GetValue("Game Type", "1").empty()) {
        table.reset(); // closed before it is rewritten
        WriteGameTypeTable(programDir);
        table = std::make_unique<CIniFile>();
        table->Open(tablePath, true, true, true, false);
    }
    return table;
}

} // namespace

bool GenerateDats(const std::string& programDir, DatGenerationStats* stats) {
    DatGenerationStats local;
    DatGenerationStats& st = stats ? *stats : local;
    st = DatGenerationStats();

    const std::string datDir = JoinPath(programDir, kDatDirectory);
    DeleteDatFiles(datDir);

    // The list is cut as it arrives and its records are spooled to disk; the dat files are written
    // from the spool last record first, so of records naming the same set the last one wins (as
    // when each overwrote the one before) and each file is written once. Memory holds about one
    // record. Without a spool the records are written as they come.
    EnsureDirectoryPath(datDir);
    RecordSpool spool;
    bool spooling = spool.Open(datDir);

    std::unique_ptr<CIniFile> table;
    auto systemOf = [&](int gameNumber) {
        if (!table)
            table = OpenGameTypeTable(programDir);
        return table->GetValue("Game Type", FormatInt(gameNumber));
    };
    std::vector<std::string> notWrittenFromSpool;
    auto write = [&](const ListSetsRecord& record, std::vector<std::string>& notWritten) {
        // A file that cannot be written is skipped; the rest still get theirs.
        if (WriteFileAtomically(DatPath(programDir, record.setName),
                                FormatDatFile(record, systemOf(record.gameNumber))))
            ++st.written;
        else
            notWritten.push_back(record.setName);
    };

    ListSetsCutter cutter([&](std::string_view text, int gameNumber) {
        ++st.records;
        ListSetsRecord record = ParseRecord(text, gameNumber, /*headerOnly=*/spooling);
        switch (JudgeRecord(record)) {
        case RecordVerdict::EmptyTitle:
            return;
        case RecordVerdict::BadSetName:
            st.refused.push_back(record.setName);
            return;
        case RecordVerdict::Write:
            break;
        }
        if (spooling && spool.Append(text, gameNumber))
            return;
        // A spool that fails (a full disk) keeps what it holds; later records are written now,
        // and the spooled ones do not overwrite them.
        spooling = false;
        write(ParseRecord(text, gameNumber), st.notWritten);
    });
    const CapturedOutput run =
        RunStreamedWithMessages({EmulatorExecutableName(), "--list-sets"}, programDir, kMaxSetListBytes,
                                [&cutter](std::string_view piece) { cutter.Feed(piece); });
    const bool ran = run.status == RunStatus::Ok;
    if (ran && run.truncated) {
        // The records after the cut are lost: say so rather than pass a short catalogue off as whole.
        st.truncated = true;
        ShowMessage(SetListCutMessage(kMaxSetListBytes), std::string(), MsgButtons::Ok, MsgIcon::Warning);
    }
    if (!table)
        table = OpenGameTypeTable(programDir);

    spool.ReadBackwards([&](std::string_view text, int gameNumber) {
        ListSetsRecord record = ParseRecord(text, gameNumber);
        // A later record of the same set has written its file already.
        struct stat existing {};
        if (::lstat(DatPath(programDir, record.setName).c_str(), &existing) == 0 &&
            !S_ISDIR(existing.st_mode))
            return;
        write(record, notWrittenFromSpool);
    });
    st.notWritten.insert(st.notWritten.begin(), notWrittenFromSpool.rbegin(), notWrittenFromSpool.rend());
    return ran;
}
