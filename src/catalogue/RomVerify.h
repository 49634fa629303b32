#pragma once
// The ROM contents check: every file of a game's dat, found where the ROM check finds it (the
// game's archive, its parent's, the BIOS archive), read, inflated and its CRC-32 compared with
// the dat's and the directory's. One thread per core; each archive read front to back once per
// run; memory bounded whatever the archives declare.

#include "catalogue/ZipDataCheck.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

enum class VerifyOutcome {
    Good,       // the data is the dat's
    Missing,    // no member of that name (as the audit says " Not Found")
    WrongCrc,   // the member is whole, but its data is not the dat's (another version of the file)
    Damaged,    // directory and data disagree (local header, size or CRC-32)
    Unreadable, // truncated, bad local header, decompression error, unsupported method, ...
};

// Why, in more detail than the outcome.
enum class VerifyReason {
    None,
    NotInArchive,         // Missing: the archives were read, no member has the name
    NoArchive,            // Missing: the archive does not exist
    NotRegularFile,       // Unreadable: the archive is a FIFO, a device or a folder
    DamagedDirectory,     // Unreadable: the archive's central directory cannot be read
    CrcDiffersFromDat,    // WrongCrc
    LocalHeaderDisagrees, // Damaged
    SizeDisagrees,        // Damaged
    CrcDisagrees,         // Damaged
    Truncated,            // Unreadable
    BadLocalHeader,       // Unreadable
    DecompressionError,   // Unreadable
    UnsupportedMethod,    // Unreadable
    ReadError,            // Unreadable
};

// English texts of the report file and the command line.
const char* VerifyOutcomeText(VerifyOutcome outcome);
const char* VerifyReasonText(VerifyReason reason);

struct FileVerify {
    std::string fileName; // as the dat names it
    std::string datCrc;   // as the dat writes it
    VerifyOutcome outcome = VerifyOutcome::Missing;
    VerifyReason reason = VerifyReason::None;
    std::string archive; // the archive path it was found in, or looked for in
    bool haveDataCrc = false;
    uint32_t dataCrc = 0; // the CRC-32 of the data read, when there is one
    uint16_t method = 0;  // the member's compression method (UnsupportedMethod)
    bool bios = false;    // the game's BIOS file, looked for in the BIOS archive
};

struct GameVerify {
    std::string name; // the set name
    std::vector<FileVerify> files;
    bool AllGood() const;
};

struct VerifySummary {
    size_t games = 0; // games checked
    size_t files = 0;
    size_t good = 0;
    size_t missing = 0;
    size_t wrongCrc = 0;
    size_t damaged = 0;
    size_t unreadable = 0;
    void Add(const GameVerify& game);
    bool AllGood() const { return files == good; }
};

struct VerifyResult {
    std::vector<GameVerify> problems; // the games with a file that is not good, in dat order
    VerifySummary summary;
    bool stopped = false; // stopped before every game was checked
};

// What a run reports back while it works (from the thread that called VerifyRoms).
class IVerifyProgress {
public:
    virtual ~IVerifyProgress() = default;
    // True ends the run promptly: the games being checked end at their next member.
    virtual bool StopRequested() { return false; }
    virtual void Progress(size_t done, size_t total) {}
};

// How many threads a run uses: 0 picks one per core.
struct VerifyOptions {
    unsigned threads = 0;
};

// Checks the games of dats/ (`sets` empty), or the games whose dat files are dats/<set>.dat.
VerifyResult VerifyRoms(const std::string& programDir, const std::vector<std::string>& sets,
                        IVerifyProgress& progress, VerifyOptions options = {});

inline constexpr const char* kVerifyFileName = "verify_df.txt";

// The report: "KiVo GUI rom verify output file", "created " + time (as the audit's), then per game
// with problems an empty line, its set name and one line per file that is not good
// ("<file> <outcome>: <reason> [data <crc>] (<archive>)"), then an empty line and the summary.
// Lines end with "\n" here; WriteVerifyReport writes CR LF.
std::string VerifyReportText(const VerifyResult& result, const std::tm& now);
// One file's line without its line end.
std::string VerifyFileLine(const FileVerify& file);
// "N games, F files: G good, M missing, W wrong CRC, D damaged, U unreadable".
std::string VerifySummaryLine(const VerifySummary& summary);
// Writes verify_df.txt in the program directory atomically; false when it cannot be written.
bool WriteVerifyReport(const std::string& programDir, const VerifyResult& result, const std::tm& now);
