#pragma once
// Rebuilding dats/ from the emulator's own set list ("kivo --list-sets"), and the game-type table
// gamenum.dat that gives each game number its board.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One set as cut from the --list-sets output.
struct ListSetsRecord {
    int gameNumber = 0;                // position in the output, from 1
    std::string setName;               // between "[" and the first "," or "]"
    std::string title;                 // text before the blank ahead of "[", leading white space removed
    std::optional<std::string> parent; // "parent:<name>" attribute
    std::optional<std::string> bios;   // "BIOS:<name>" attribute
    std::vector<std::string> romInfo;  // the non-empty ROM lines, converted by ConvertRomLine
    bool hasHeader = false;            // a "[" ... "]" header was found
};

// Why a record writes no dat file.
enum class RecordVerdict { Write, EmptyTitle, BadSetName };

// Cuts the captured output into records: the first line (the banner) is skipped, records are
// separated by line feed + carriage return, and every record ends with that separator.
std::vector<ListSetsRecord> CutListSetsRecords(std::string_view output);

// "a.bin   1a2b3c4d" -> "a.bin:1a2b3c4d": blanks become "/", "//" and "/" become ":", and
// "::" is folded to ":" three times.
std::string ConvertRomLine(std::string_view line);

// Whether a record writes a file: a title is needed, and the set name must stay inside dats/.
RecordVerdict JudgeRecord(const ListSetsRecord& record);

// The dat file text of a record (CR LF lines); `system` is the game-type table's board.
std::string FormatDatFile(const ListSetsRecord& record, std::string_view system);

struct DatGenerationStats {
    int records = 0;                     // records cut from the output (game numbers used)
    int written = 0;                     // dat files written
    std::vector<std::string> refused;    // set names that would leave dats/ (no file written)
    std::vector<std::string> notWritten; // set names whose file could not be written
    bool truncated = false;              // the set list passed kMaxSetListBytes and was cut
};

// The most of the emulator's set list that is kept: room for the largest collections (tens of
// thousands of sets), with memory still bounded.
inline constexpr std::size_t kMaxSetListBytes = 256u << 20;

// The warning shown when the set list was cut.
std::string SetListCutMessage(std::size_t keptBytes);

// Deletes dats/*.dat, runs "kivo --list-sets" (program directory first, then PATH), and writes one
// dat per record. Ensures gamenum.dat first. False when the emulator could not be run (the
// message was shown); an output without records is not a failure.
bool GenerateDats(const std::string& programDir, DatGenerationStats* stats = nullptr);

// The 71-line default gamenum.dat ("[Game type]", "1=ZN1" ... "71=ZN1"); creates dats/ too.
// Shows "gamenum.dat was not created" and returns false when it cannot be written.
bool WriteGameTypeTable(const std::string& programDir);

// The default board of a game number (1..71), empty beyond the table.
std::string DefaultBoardFor(int gameNumber);
