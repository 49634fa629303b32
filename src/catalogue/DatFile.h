#pragma once
// Dat files: one small "key=value" text file per game in dats/, and the game record built from it.

#include <string>
#include <string_view>
#include <vector>

// One file of a ROM set, from a "RomInfo" line.
struct RomEntry {
    std::string fileName; // inside the archive; may itself contain ":"
    std::string crcText;  // as written in the dat file
    bool found = false;   // set by the ROM check
};

// The result of the ROM check; the numbers are the ones the list and the audit rely on.
enum class RomStatus : int {
    MissingNoBios = 0,  // files missing, BIOS not confirmed
    CompleteNoBios = 1, // all files present, BIOS not confirmed
    Complete = 2,       // all files present, BIOS confirmed or none needed
    MissingBiosOk = 3,  // files missing, BIOS confirmed or none needed
};

// Complete and CompleteNoBios: the games the "show available" filter keeps.
inline bool IsAvailable(RomStatus s) {
    return s == RomStatus::CompleteNoBios || s == RomStatus::Complete;
}

struct GameRecord {
    std::string name; // "Name": names the ROM archive and keys the game in the list
    std::string description;
    int gameNumber = 0;
    std::string system;
    std::string parent;
    std::string bios;
    std::vector<RomEntry> romEntries; // in "RomInfo" order
    RomStatus status = RomStatus::MissingNoBios;
    std::string infoText; // the " Not Found" lines of the ROM check

    void Clear() { *this = GameRecord(); }
};

// Applies dat-file text to `record` (which the caller has cleared): key = text before the first
// "=", trimmed; value cut at the first ";" and trimmed; exact keys; the last occurrence of a
// single-valued key wins; every "RomInfo" adds an entry split at its last ":". CR LF and LF.
void ParseDatText(std::string_view text, GameRecord& record);

// Reads `path` and applies it with ParseDatText. False, record untouched, when it cannot be read.
bool ParseDatFile(const std::string& path, GameRecord& record);

// The base names of dats/*.dat (extension exactly ".dat", case-sensitive) in byte order of the
// names. Names that would leave their directory are left out.
std::vector<std::string> ListDatBaseNames(const std::string& programDir);

// "dats/"
inline constexpr const char* kDatDirectory = "dats/";
