/*
 * Checks the data of every file of each game's dat, where the ROM check would find it. VerifyRoms
 * starts worker threads that claim games by index from a shared counter. Each thread has its own
 * Verifier, which parses the dat, picks the archives through a RomChecker and gets each archive's
 * ArchiveCheck from one ArchiveCache shared by all threads, so each archive is read and inflated
 * once. VerifyFile turns a member's check into the file's outcome. The calling thread shows
 * progress and passes on a stop request; the result then holds the problem games in dat order,
 * which the report functions write out with CR LF line ends.
 */
#include "catalogue/RomVerify.h"

#include "app/FileIO.h"
#include "app/TextLines.h"
#include "catalogue/AuditReport.h"
#include "catalogue/RomCheck.h"
#include "platform/ProgramDirectory.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// Archives checked lately, kept so that a clone, or every game of a BIOS, does not read the
// parent's or the BIOS archive again; a bound keeps the memory small.
constexpr size_t kMaxCachedArchives = 256;

// Every member of one archive, checked.
struct ArchiveCheck {
    // Ok is set only after the directory was read and every member's data was checked; the other
    // states come from the error of opening the archive.
    enum class State { Ok, Missing, NotRegular, Damaged, ReadError };
    State state = State::Missing;
    std::string path;
    // names, crcs, encrypted and results are indexed by member position; FromMember reads results
    // with the same index that matched in names.
    std::vector<std::string> names; // converted as the ROM check converts them
    std::vector<uint32_t> crcs;     // the directory's
    std::vector<bool> encrypted;
    std::vector<MemberDataResult> results;
};

// Shared by every thread and keyed by the normalized path. The map mutex is held only to find or
// add a slot; the slot's own mutex is held while the archive is read. A second thread asking for
// the same archive waits for that one read instead of reading again, while other archives are read
// in parallel.
class ArchiveCache {
public:
    template <typename Make> std::shared_ptr<const ArchiveCheck> Get(const std::string& path, Make&& make) {
        std::shared_ptr<Slot> slot;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = slots_.find(path);
            if (it == slots_.end()) {
                // No single slot is evicted: when the map holds 256 paths and a new one comes, all
                // are dropped and the map restarts at one entry. A later Get for a dropped path
                // reads that archive again.
                if (slots_.size() >= kMaxCachedArchives)
                    slots_.clear(); // checks in use stay alive with their users
                it = slots_.emplace(path, std::make_shared<Slot>()).first;
            }
            slot = it->second;
        }
        // Held while the archive is read, so that it is read once.
        std::lock_guard<std::mutex> lock(slot->mutex);
        if (!slot->check)
            slot->check = make();
        return slot->check;
    }

private:
    struct Slot {
        std::mutex mutex;
        std::shared_ptr<const ArchiveCheck> check;
    };
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Slot>> slots_;
};

// Closes the descriptor at the end of its scope; a negative value, as a failed open leaves, is not
// closed.
struct DirFd {
    int fd;
    ~DirFd() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The check of one thread.
class Verifier {
public:
    // stop is held by reference so that the data check of an archive ends early once the run is
    // stopped.
    Verifier(RomCheckShared& shared, ArchiveCache& cache, const std::atomic<bool>& stop)
        : checker_(shared), cache_(cache), stop_(stop) {}

    // Checks dat file `base`; false when the game is not checked (no dat file, an unsafe name,
    // or the run was stopped meanwhile).
    bool VerifyGame(int datDirFd, const std::string& base, GameVerify& out);

private:
    std::shared_ptr<const ArchiveCheck> Archive(const std::string& path);
    std::shared_ptr<ArchiveCheck> Read(const std::string& path);
    FileVerify VerifyFile(const RomEntry& entry, const std::vector<const ArchiveCheck*>& archives);

    RomChecker checker_;
    ArchiveCache& cache_;
    const std::atomic<bool>& stop_;
    ZipDirectoryReader reader_;
    ZipDataChecker data_;
    GameRecord record_;
};

std::shared_ptr<ArchiveCheck> Verifier::Read(const std::string& path) {
    auto check = std::make_shared<ArchiveCheck>();
    check->path = path;
    // Error mapping: a zip-format error gives Damaged, ENOENT or ENOTDIR give Missing, EINVAL or
    // EISDIR give NotRegular, and any other cause gives ReadError. The check keeps no members
    // then.
    if (const ZipError e = reader_.Open(path)) {
        reader_.Close(true);
        if (e.kind == ZipErrorKind::Zip)
            check->state = ArchiveCheck::State::Damaged;
        else if (e.cause == ENOENT || e.cause == ENOTDIR)
            check->state = ArchiveCheck::State::Missing;
        else if (e.cause == EINVAL || e.cause == EISDIR)
            check->state = ArchiveCheck::State::NotRegular;
        else
            check->state = ArchiveCheck::State::ReadError;
        return check;
    }
    const size_t n = reader_.Count();
    check->names.reserve(n);
    check->crcs.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const ZipEntryView e = reader_.Entry(i);
        check->names.push_back(ConvertZipMemberName(e.rawName, e.HostSystem(), e.IsUtf8()));
        check->crcs.push_back(e.crc32);
        check->encrypted.push_back(e.IsEncrypted());
    }
    // A stop cuts this short. Such a check stays in the cache, but once stop is set VerifyGame
    // reports no game.
    check->results = data_.CheckAll(reader_, &stop_);
    reader_.Close(false);
    check->state = ArchiveCheck::State::Ok;
    return check;
}

std::shared_ptr<const ArchiveCheck> Verifier::Archive(const std::string& where) {
    // "./roms" and the like: the report names the plain path.
    const std::string path = std::filesystem::path(where).lexically_normal().string();
    return cache_.Get(path, [&] { return Read(path); });
}

// Only statuses other than Good reach this; any status not listed becomes ReadError.
VerifyReason ReasonOf(MemberDataStatus s) {
    switch (s) {
    case MemberDataStatus::LocalHeaderDisagrees:
        return VerifyReason::LocalHeaderDisagrees;
    case MemberDataStatus::SizeDisagrees:
        return VerifyReason::SizeDisagrees;
    case MemberDataStatus::CrcDisagrees:
        return VerifyReason::CrcDisagrees;
    case MemberDataStatus::Truncated:
        return VerifyReason::Truncated;
    case MemberDataStatus::BadLocalHeader:
        return VerifyReason::BadLocalHeader;
    case MemberDataStatus::DecompressionError:
        return VerifyReason::DecompressionError;
    case MemberDataStatus::UnsupportedMethod:
        return VerifyReason::UnsupportedMethod;
    default:
        return VerifyReason::ReadError;
    }
}

// The outcome of a file from the check of the member it was found as; `datCrc` < 0 when the
// dat's text names no CRC.
void FromMember(FileVerify& f, const ArchiveCheck& a, size_t i, int64_t datCrc) {
    // The method is copied in every case; VerifyFileLine shows it only for UnsupportedMethod.
    const MemberDataResult& r = a.results[i];
    f.archive = a.path;
    f.method = r.method;
    switch (r.status) {
    case MemberDataStatus::Good:
        f.haveDataCrc = true;
        f.dataCrc = r.dataCrc;
        // datCrc is -1 when the dat's text is no CRC, and that never equals a uint32_t, so such a
        // file is WrongCrc even when its data is whole. Example: dat text "ABCD1234" parses to
        // 0xabcd1234, so data with that CRC gives Good.
        if (datCrc >= 0 && r.dataCrc == datCrc) {
            f.outcome = VerifyOutcome::Good;
        } else {
            f.outcome = VerifyOutcome::WrongCrc;
            f.reason = VerifyReason::CrcDiffersFromDat;
        }
        return;
    case MemberDataStatus::SizeDisagrees:
    case MemberDataStatus::CrcDisagrees:
        // With SizeDisagrees the CRC is copied but not flagged, so the report shows no data CRC
        // for it.
        f.haveDataCrc = r.status == MemberDataStatus::CrcDisagrees;
        f.dataCrc = r.dataCrc;
        [[fallthrough]];
    case MemberDataStatus::LocalHeaderDisagrees:
        f.outcome = VerifyOutcome::Damaged;
        f.reason = ReasonOf(r.status);
        return;
    default:
        f.outcome = VerifyOutcome::Unreadable;
        f.reason = ReasonOf(r.status);
        return;
    }
}

// Three passes, each stopping at the first hit in the order of archives (own archive, then
// parent). Encrypted members are never matched, so a file held only encrypted ends Missing, or
// Unreadable when some archive could not be read.
FileVerify Verifier::VerifyFile(const RomEntry& entry, const std::vector<const ArchiveCheck*>& archives) {
    FileVerify f;
    f.fileName = entry.fileName;
    f.datCrc = entry.crcText;
    const int64_t crc = ParseCrcText(entry.crcText);
    // Found as the ROM check finds it: name and the directory's CRC, own archive first.
    if (crc >= 0)
        for (const ArchiveCheck* a : archives)
            for (size_t i = 0; i < a->names.size(); ++i)
                if (!a->encrypted[i] && a->crcs[i] == crc && EqualNoCaseAscii(a->names[i], entry.fileName)) {
                    FromMember(f, *a, i, crc);
                    return f;
                }
    // A member of that name whose directory names another CRC: what its data holds tells a
    // wrong version of the file from a damaged archive.
    for (const ArchiveCheck* a : archives)
        for (size_t i = 0; i < a->names.size(); ++i)
            if (!a->encrypted[i] && EqualNoCaseAscii(a->names[i], entry.fileName)) {
                FromMember(f, *a, i, crc);
                return f;
            }
    // No member of that name: the first archive that exists but could not be read explains it,
    // even when an earlier archive was read.
    for (const ArchiveCheck* a : archives) {
        VerifyReason why = VerifyReason::None;
        if (a->state == ArchiveCheck::State::NotRegular)
            why = VerifyReason::NotRegularFile;
        else if (a->state == ArchiveCheck::State::Damaged)
            why = VerifyReason::DamagedDirectory;
        else if (a->state == ArchiveCheck::State::ReadError)
            why = VerifyReason::ReadError;
        if (why != VerifyReason::None) {
            f.outcome = VerifyOutcome::Unreadable;
            f.reason = why;
            f.archive = a->path;
            return f;
        }
    }
    // Example: the own archive was read but lacks the file, and the parent archive does not exist:
    // the reason is NotInArchive and the own archive's path is named, since only the first archive
    // decides.
    f.outcome = VerifyOutcome::Missing;
    if (!archives.empty()) {
        f.archive = archives.front()->path;
        f.reason = archives.front()->state == ArchiveCheck::State::Missing ? VerifyReason::NoArchive
                                                                           : VerifyReason::NotInArchive;
    }
    return f;
}

bool Verifier::VerifyGame(int datDirFd, const std::string& base, GameVerify& out) {
    // out is cleared first because each worker reuses one GameVerify for all its games.
    out.name.clear();
    out.files.clear();
    record_.Clear();
    if (!checker_.ParseDat(datDirFd, base, record_))
        return false;
    // An empty or unsafe set name stops the game before any archive path is built from it.
    if (record_.name.empty() || !IsSafeFileName(record_.name))
        return false;
    out.name = record_.name;
    // The folder comes from the dat's base name, and the own and parent archives are both looked
    // for there.
    const std::string folder = checker_.RomsDirectoryFor(base);

    // The first entry is removed even when the BIOS name is unsafe; that file is then neither
    // checked nor reported.
    if (!record_.bios.empty() && !record_.romEntries.empty()) {
        // The first file of a game with a BIOS is the BIOS file, in the BIOS archive.
        if (IsSafeFileName(record_.bios)) {
            const auto bios =
                Archive(checker_.ArchivePath(checker_.RomsDirectoryFor(record_.bios), record_.bios));
            FileVerify f = VerifyFile(record_.romEntries.front(), {bios.get()});
            f.bios = true;
            out.files.push_back(std::move(f));
        }
        record_.romEntries.erase(record_.romEntries.begin());
    }

    // These shared pointers keep the checks alive for this game even if the cache drops them
    // meanwhile, because VerifyFile is given only raw pointers.
    std::vector<std::shared_ptr<const ArchiveCheck>> held;
    held.push_back(Archive(checker_.ArchivePath(folder, record_.name)));
    if (!record_.parent.empty() && IsSafeFileName(record_.parent))
        held.push_back(Archive(checker_.ArchivePath(folder, record_.parent)));
    std::vector<const ArchiveCheck*> archives;
    for (const auto& a : held)
        archives.push_back(a.get());
    for (const RomEntry& e : record_.romEntries)
        out.files.push_back(VerifyFile(e, archives));
    // A game cut short by a stop has members that were never read: it is not reported.
    return !stop_.load();
}

// With no count asked, the hardware thread count is clamped to 1..8, and a reported 0 becomes 1.
// The count never exceeds the number of games but is at least 1. Example: 12 cores and 3 games
// give min(8, 3) = 3 threads, and 0 games give 1.
unsigned ThreadCount(unsigned asked, size_t games) {
    unsigned n = asked ? asked : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    return static_cast<unsigned>(std::max<size_t>(1, std::min<size_t>(n, games)));
}

} // namespace

const char* VerifyOutcomeText(VerifyOutcome outcome) {
    switch (outcome) {
    case VerifyOutcome::Good:
        return "good";
    case VerifyOutcome::Missing:
        return "missing";
    case VerifyOutcome::WrongCrc:
        return "wrong CRC";
    case VerifyOutcome::Damaged:
        return "damaged";
    case VerifyOutcome::Unreadable:
        return "unreadable";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

const char* VerifyReasonText(VerifyReason reason) {
    switch (reason) {
    case VerifyReason::None:
        return "";
    case VerifyReason::NotInArchive:
        return "not in the archive";
    case VerifyReason::NoArchive:
        return "no archive";
    case VerifyReason::NotRegularFile:
        return "not a regular file";
    case VerifyReason::DamagedDirectory:
        return "damaged or not a zip file";
    case VerifyReason::CrcDiffersFromDat:
        return "data CRC differs from the dat";
    case VerifyReason::LocalHeaderDisagrees:
        return "local header and directory disagree";
    case VerifyReason::SizeDisagrees:
        return "directory and data disagree on the size";
    case VerifyReason::CrcDisagrees:
        return "directory and data disagree on the CRC";
    case VerifyReason::Truncated:
        return "truncated";
    case VerifyReason::BadLocalHeader:
        return "bad local header";
    case VerifyReason::DecompressionError:
        return "decompression error";
    case VerifyReason::UnsupportedMethod:
        return "unsupported method";
    case VerifyReason::ReadError:
        return "read error";
    }
    return "";
}

// A game with no files counts as all good, so VerifyRoms keeps nothing for it.
bool GameVerify::AllGood() const {
    return std::all_of(files.begin(), files.end(),
                       [](const FileVerify& f) { return f.outcome == VerifyOutcome::Good; });
}

// A game counts even when it has no files.
void VerifySummary::Add(const GameVerify& game) {
    ++games;
    for (const FileVerify& f : game.files) {
        ++files;
        switch (f.outcome) {
        case VerifyOutcome::Good:
            ++good;
            break;
        case VerifyOutcome::Missing:
            ++missing;
            break;
        case VerifyOutcome::WrongCrc:
            ++wrongCrc;
            break;
        case VerifyOutcome::Damaged:
            ++damaged;
            break;
        case VerifyOutcome::Unreadable:
            ++unreadable;
            break;
        }
    }
}

VerifyResult VerifyRoms(const std::string& programDir, const std::vector<std::string>& sets,
                        IVerifyProgress& progress, VerifyOptions options) {
    VerifyResult result;
    // An empty sets list means every dat in dats/. The dats/ directory is opened once here, and
    // all threads read it through the same descriptor.
    const std::vector<std::string> names = sets.empty() ? ListDatBaseNames(programDir) : sets;
    const size_t n = names.size();
    const DirFd datDir{
        ::open(JoinPath(programDir, kDatDirectory).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    RomCheckShared shared(programDir);
    ArchiveCache cache;
    std::atomic<bool> stop{false};
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    // Each game's result by its place in dat order; games whose files are all good keep nothing.
    std::vector<GameVerify> slots(n);
    // slots and checked are written only at the index a worker claimed with fetch_add, so each
    // element has one writer. They are read only after every thread is joined, so no lock guards
    // them.
    std::vector<char> checked(n, 0);
    std::mutex summaryMutex;

    auto work = [&] {
        Verifier verifier(shared, cache, stop);
        VerifySummary mine;
        GameVerify game;
        // Each game index goes to exactly one thread. An index claimed after the stop, or past n,
        // is dropped.
        for (size_t i = next.fetch_add(1); i < n && !stop.load(); i = next.fetch_add(1)) {
            if (verifier.VerifyGame(datDir.fd, names[i], game)) {
                mine.Add(game);
                checked[i] = 1;
                if (!game.AllGood())
                    slots[i] = std::move(game);
            }
            // Games that VerifyGame declined also count as done, so progress reaches n even when
            // some dats are skipped.
            done.fetch_add(1);
        }
        // Each thread adds its own counts to the shared summary once, when it ends.
        std::lock_guard<std::mutex> lock(summaryMutex);
        VerifySummary& s = result.summary;
        s.games += mine.games;
        s.files += mine.files;
        s.good += mine.good;
        s.missing += mine.missing;
        s.wrongCrc += mine.wrongCrc;
        s.damaged += mine.damaged;
        s.unreadable += mine.unreadable;
    };

    // A stop asked before the start returns an empty result at once, marked stopped.
    if (progress.StopRequested()) {
        result.stopped = true;
        return result;
    }
    const unsigned threads = ThreadCount(options.threads, n);
    std::vector<std::thread> pool;
    // Making a thread can throw; the threads already made keep running and do all the work.
    try {
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads than asked: those made so far do the work.
    }
    if (pool.empty()) {
        // The watch loop below does not run in this case, so progress is shown only at the end and
        // a stop request is not looked at meanwhile.
        work(); // no thread to be had: this one checks alone
        progress.Progress(done.load(), n);
    }
    // This thread watches: the progress and the stop request, a few times a second.
    for (size_t shown = ~size_t(0); !pool.empty();) {
        const size_t d = done.load();
        if (d != shown) {
            shown = d;
            progress.Progress(d, n);
        }
        if (progress.StopRequested()) {
            stop = true;
            break;
        }
        if (d >= n)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (std::thread& t : pool)
        t.join();
    result.stopped = stop.load() || done.load() < n;
    // Walking by index gives dat order. checked leaves out games that were not checked or were
    // declined.
    for (size_t i = 0; i < n; ++i)
        if (checked[i] && !slots[i].files.empty())
            result.problems.push_back(std::move(slots[i]));
    return result;
}

// Example: "BIOS:a.rom wrong CRC: data CRC differs from the dat, data 0000abcd, dat 1234ABCD
// (roms/b.zip)". The dat CRC is shown as the dat writes it, so its letter case may differ from the
// data CRC.
std::string VerifyFileLine(const FileVerify& f) {
    std::string line;
    if (f.bios)
        line += "BIOS:";
    line += f.fileName;
    line += ' ';
    line += VerifyOutcomeText(f.outcome);
    if (f.reason != VerifyReason::None) {
        line += ": ";
        line += VerifyReasonText(f.reason);
    }
    if (f.reason == VerifyReason::UnsupportedMethod)
        line += " " + std::to_string(f.method);
    if (f.haveDataCrc && f.outcome != VerifyOutcome::Good)
        line += ", data " + CrcText(f.dataCrc) + ", dat " + f.datCrc;
    if (!f.archive.empty())
        line += " (" + f.archive + ")";
    return line;
}

std::string VerifySummaryLine(const VerifySummary& s) {
    return std::to_string(s.games) + " games, " + std::to_string(s.files) +
           " files: " + std::to_string(s.good) + " good, " + std::to_string(s.missing) + " missing, " +
           std::to_string(s.wrongCrc) + " wrong CRC, " + std::to_string(s.damaged) + " damaged, " +
           std::to_string(s.unreadable) + " unreadable";
}

// Good files are left out. The summary line is written even when no game has a problem.
std::string VerifyReportText(const VerifyResult& result, const std::tm& now) {
    std::string text = "KiVo GUI rom verify output file\ncreated " + FormatAuditTime(now);
    for (const GameVerify& g : result.problems) {
        text += '\n';
        text += g.name;
        text += '\n';
        for (const FileVerify& f : g.files) {
            if (f.outcome == VerifyOutcome::Good)
                continue;
            text += VerifyFileLine(f);
            text += '\n';
        }
    }
    text += '\n';
    text += VerifySummaryLine(result.summary);
    text += '\n';
    return text;
}

bool WriteVerifyReport(const std::string& programDir, const VerifyResult& result, const std::tm& now) {
    const std::string text = VerifyReportText(result, now);
    std::string out;
    // About one extra byte per 16 is reserved for the longer line ends: 1600 characters reserve
    // 1700.
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += kEol;
        else
            out += c;
    }
    return WriteFileAtomically(JoinPath(programDir, kVerifyFileName), out);
}
