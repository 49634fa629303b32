/*
 * Decides for each game whether its ROM files are present by matching the CRC and name of every
 * dat entry against the member listings of zip archives. A game's ROM folder comes from its
 * per-game file in kgcfg/ (the "Specific" key) and the option file that follows from it. Its own
 * archive is searched first, then its parent's, and a BIOS is confirmed from the game's first
 * entry. RomCheckShared holds what the checkers of one load share behind mutexes: opened folders,
 * a bounded listing cache with one lock per slot, and a ring of recent own listings. Each
 * RomChecker keeps its own zip reader and file buffer, and the free functions at the end build a
 * fresh checker for one call.
 */
#include "catalogue/RomCheck.h"

#include "app/FileIO.h"
#include "app/TextLines.h"
#include "emucfg/EmulatorOptions.h"
#include "launch/GameConfig.h"
#include "platform/ProgramDirectory.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace {

// Listings of archives read as parent or BIOS are kept for the rest of the load; a bound
// keeps the memory small when every game has its own parent.
constexpr size_t kMaxCachedListings = 512;
// Own archives kept at hand for the clones that follow their parent in dat order.
constexpr size_t kRecentListings = 32;

// Accepts both cases; -1 marks any other character so a caller can reject the whole text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The directory a ROM folder value names: "\" read as this platform's separator, relative
// folders taken relative to the program directory, an empty one meaning the program directory.
std::string RomFolderPath(const std::string& programDir, const std::string& romsDirectory) {
    // Example: "roms\cps" becomes "roms" + separator + "cps" under the program directory; a value
    // that already starts with the separator is kept as an absolute path.
    std::string dir = romsDirectory;
    for (char& c : dir)
        if (c == '\\')
            c = kPathSep;
    if (dir.empty())
        return programDir;
    if (dir.front() != kPathSep)
        return JoinPath(programDir, dir);
    return dir;
}

const std::string& DefaultGameConfig() {
    // A function-local static is built once, on first use, even when several threads call this at
    // the same time.
    static const std::string text = DefaultGameConfigText();
    return text;
}

} // namespace

std::string CrcText(uint32_t crc) {
    static const char kHex[] = "0123456789abcdef";
    std::string s(8, '0');
    // Fills from the last character, one low nibble per step; 0xFF gives "000000ff", so the text
    // is always eight lowercase digits.
    for (int i = 7; i >= 0; --i) {
        s[static_cast<size_t>(i)] = kHex[crc & 0xF];
        crc >>= 4;
    }
    return s;
}

int64_t ParseCrcText(std::string_view text) {
    // Only exactly eight hex digits are a CRC; "1A2B3C4D" gives 0x1A2B3C4D and "abc" gives -1. The
    // 64-bit result holds every 32-bit value and still keeps -1 apart.
    if (text.size() != 8)
        return -1;
    int64_t v = 0;
    for (char c : text) {
        const int d = HexDigit(c);
        if (d < 0)
            return -1;
        v = v * 16 + d;
    }
    return v;
}

// Both facts count: a set with all files present but its BIOS unconfirmed is CompleteNoBios, not
// Complete.
RomStatus MakeRomStatus(bool allFound, bool biosConfirmed) {
    if (allFound)
        return biosConfirmed ? RomStatus::Complete : RomStatus::CompleteNoBios;
    return biosConfirmed ? RomStatus::MissingBiosOk : RomStatus::MissingNoBios;
}

// ---- RomCheckShared ----

RomCheckShared::RomCheckShared(std::string programDir) : programDir_(std::move(programDir)) {}

RomCheckShared::~RomCheckShared() {
    // Closes the kgcfg directory and every folder descriptor FolderOf opened; those that failed to
    // open hold -1 and are skipped.
    if (kgcfgFd_ >= 0)
        ::close(kgcfgFd_);
    for (auto& [path, folder] : folders_)
        if (folder->fd >= 0)
            ::close(folder->fd);
}

void RomCheckShared::EnsureDirectories() {
    // call_once lets every checker of a load call this, while the directories are made and the
    // stale files removed only once.
    std::call_once(directoriesOnce_, [this] {
        EnsureDirectoryPath(JoinPath(programDir_, "rcfg"));
        EnsureDirectoryPath(JoinPath(programDir_, "kcfg"));
        const std::string kgcfg = JoinPath(programDir_, "kgcfg");
        // The load writes into these two: what a killed earlier write left there goes first.
        RemoveStaleTemporaryFiles(kgcfg);
        RemoveStaleTemporaryFiles(JoinPath(programDir_, "kcfg"));
        kgcfgFd_ = ::open(kgcfg.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Creates kgcfg/ only when it is missing; any other open error leaves the descriptor at
        // -1.
        if (kgcfgFd_ < 0 && errno == ENOENT) {
            EnsureDirectoryPath(kgcfg);
            kgcfgFd_ = ::open(kgcfg.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        }
    });
}

const RomCheckShared::RomFolder& RomCheckShared::FolderOf(const std::string& optionFile,
                                                          const std::string& name, bool specific) {
    // Folders live in unique_ptrs inside the map, so the returned reference and the raw pointer
    // kept per option file stay valid as more folders are added.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = foldersByOptionFile_.find(optionFile);
    if (it != foldersByOptionFile_.end())
        return *it->second;
    std::string value = ReadRomsDirectoryOption(programDir_, name, specific);
    // Option files naming one folder share it, and with it the listings read from it.
    const std::string path = RomFolderPath(programDir_, value);
    auto folder = folders_.find(path);
    if (folder == folders_.end()) {
        auto f = std::make_unique<RomFolder>();
        f->value = std::move(value);
        // Opened once: a folder that is missing or unusable is found so once per load.
        f->fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
        // The index, in order of first use, prefixes the listing cache keys, so one set name in
        // two folders gets two entries.
        f->index = folders_.size();
        folder = folders_.emplace(path, std::move(f)).first;
    }
    foldersByOptionFile_.emplace(optionFile, folder->second.get());
    return *folder->second;
}

std::shared_ptr<const ArchiveListing> RomCheckShared::FindListing(const RomFolder& folder,
                                                                  const std::string& setName) {
    std::shared_ptr<CacheSlot> slot;
    {
        // Keys look like "0/sf2": folder index, slash, set name.
        std::string key = std::to_string(folder.index);
        key += '/';
        key += setName;
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = listings_.find(key);
        if (it == listings_.end())
            return nullptr;
        slot = it->second;
    }
    // Waits when another thread is reading it right now.
    std::lock_guard<std::mutex> lock(slot->mutex);
    return slot->listing;
}

void RomCheckShared::KeepRecent(const RomFolder& folder, const std::string& setName,
                                std::shared_ptr<const ArchiveListing> listing) {
    std::lock_guard<std::mutex> lock(recentMutex_);
    // The ring grows to 32 entries, then nextRecent_ wraps and overwrites the oldest; while it
    // grows, nextRecent_ always names the newly added entry.
    if (recent_.size() < kRecentListings)
        recent_.emplace_back();
    Recent& r = recent_[nextRecent_];
    nextRecent_ = (nextRecent_ + 1) % kRecentListings;
    r.folder = folder.index;
    r.setName = setName;
    r.listing = std::move(listing);
}

std::shared_ptr<const ArchiveListing> RomCheckShared::FindRecent(const RomFolder& folder,
                                                                 const std::string& setName) {
    std::lock_guard<std::mutex> lock(recentMutex_);
    // A linear scan of at most 32 entries; the first match wins.
    for (const Recent& r : recent_)
        if (r.folder == folder.index && r.setName == setName)
            return r.listing;
    return nullptr;
}

std::shared_ptr<RomCheckShared::CacheSlot> RomCheckShared::Slot(const RomFolder& folder,
                                                                const std::string& setName) {
    std::string key = std::to_string(folder.index);
    key += '/';
    key += setName;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = listings_.find(key);
    if (it != listings_.end())
        return it->second;
    // At 512 entries the whole map is dropped instead of one entry; callers that hold a slot or
    // listing keep it alive through the shared_ptr.
    if (listings_.size() >= kMaxCachedListings)
        listings_.clear(); // listings in use stay alive with their users
    return listings_.emplace(std::move(key), std::make_shared<CacheSlot>()).first->second;
}

void RomCheckShared::OfferListing(const RomFolder& folder, const std::string& setName,
                                  const std::shared_ptr<const ArchiveListing>& listing) {
    std::shared_ptr<CacheSlot> slot = Slot(folder, setName);
    std::lock_guard<std::mutex> lock(slot->mutex);
    // The first listing offered stays; a later one for the same key is ignored.
    if (!slot->listing)
        slot->listing = listing;
}

// ---- RomChecker ----

RomChecker::RomChecker(std::string programDir)
    : ownShared_(std::make_unique<RomCheckShared>(std::move(programDir))), shared_(*ownShared_) {}

RomChecker::RomChecker(RomCheckShared& shared) : shared_(shared) {}

RomChecker::~RomChecker() = default;

bool RomChecker::ListArchiveMembers(const std::string& path) {
    // A true result from Open means failure here: nothing is listed and members_ keeps what it
    // had.
    if (reader_.Open(path)) {
        reader_.Close(true);
        return false;
    }
    members_.reserve(members_.size() + reader_.Count());
    for (size_t i = 0; i < reader_.Count(); ++i) {
        const ZipEntryView e = reader_.Entry(i);
        ArchiveMember a;
        // Encrypted members get "(*) " ahead of their name, so they only match a dat name that
        // carries that mark.
        if (e.IsEncrypted())
            a.name = "(*) ";
        AppendZipMemberName(a.name, e.rawName, e.HostSystem(), e.IsUtf8());
        a.crcText = CrcText(e.crc32);
        members_.push_back(std::move(a));
    }
    reader_.Close(false);
    return true;
}

void RomChecker::ReadListing(const RomCheckShared::RomFolder& folder, const std::string& setName,
                             ArchiveListing& out) {
    // Clearing first means every early return leaves an empty listing, never the content of an
    // earlier set.
    out.Clear();
    if (folder.fd < 0)
        return;
    if (reader_.OpenAt(folder.fd, setName + ".zip")) {
        reader_.Close(true);
        return;
    }
    const size_t n = reader_.Count();
    out.nameEnds.reserve(n);
    out.crcs.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const ZipEntryView e = reader_.Entry(i);
        // All names go into one string; nameEnds[i] is the offset where name i ends and crcs[i] is
        // its CRC, all three in archive order.
        if (e.IsEncrypted())
            out.names += "(*) ";
        AppendZipMemberName(out.names, e.rawName, e.HostSystem(), e.IsUtf8());
        out.nameEnds.push_back(static_cast<uint32_t>(out.names.size()));
        out.crcs.push_back(e.crc32);
    }
    reader_.Close(false);
    // Names that do not fit the offsets (a directory of gigabytes) are no listing.
    out.ok = out.names.size() <= std::numeric_limits<uint32_t>::max();
    if (!out.ok)
        out.Clear();
}

std::shared_ptr<const ArchiveListing> RomChecker::SharedListing(const RomCheckShared::RomFolder& folder,
                                                                const std::string& setName) {
    // An own listing read moments ago for this set is reused and also offered to the shared cache,
    // so later lookups of it as a parent or BIOS find it there.
    if (std::shared_ptr<const ArchiveListing> recent = shared_.FindRecent(folder, setName)) {
        shared_.OfferListing(folder, setName, recent);
        return recent;
    }
    return shared_.Listing(folder, setName, [&](ArchiveListing& l) { ReadListing(folder, setName, l); });
}

const RomCheckShared::RomFolder& RomChecker::FolderFor(const std::string& name) {
    // The directories must exist, and the kgcfg descriptor be open, before the game's file is read
    // or created there.
    shared_.EnsureDirectories();
    bool specific = false;
    // An unsafe name reads no per-game file and stays non-specific.
    if (IsSafeFileName(name)) {
        const std::string file = name + ".cfg";
        int error = 0;
        auto text = files_.Read(shared_.GameConfigDir(), file.c_str(), &error);
        if (text && text->find_first_not_of(" \t\r\n") != std::string_view::npos) {
            // Any value other than "0" makes the game specific, so "1" and "yes" both count; a
            // file without the key gives "0".
            specific = IniLookup(*text, "Config", "Specific", "0") != "0";
        } else if (text || error == ENOENT) {
            // A new game, or an empty file left by a kill or a full disk, gets the default
            // configuration, whatever game a window shows. kgcfg/ was made at the start of the
            // load; the file needs no disk wait, as no earlier content can be lost.
            CreateFileAt(shared_.GameConfigDir(), file, DefaultGameConfig());
        }
    }
    // A per-game file that exists but cannot be read (an error other than ENOENT) is left alone,
    // and the game is treated as non-specific.
    return shared_.FolderOf(ApplicableOptionFile(name, specific), name, specific);
}

std::string RomChecker::RomsDirectoryFor(const std::string& name) {
    return FolderFor(name).value;
}

std::string RomChecker::ArchivePath(const std::string& romsDirectory, const std::string& setName) const {
    // Gives the path a checker would open, with the same folder rules as FolderOf, without opening
    // anything.
    return JoinPath(RomFolderPath(shared_.ProgramDir(), romsDirectory), setName + ".zip");
}

bool RomChecker::ParseDat(int datDirFd, const std::string& baseName, GameRecord& record) {
    const std::string file = baseName + ".dat";
    // The view points into files_' buffer, which the next Read reuses, so the dat is parsed before
    // any other file is read.
    auto text = files_.Read(datDirFd, file.c_str());
    if (!text)
        return false;
    ParseDatText(*text, record);
    return true;
}

bool RomChecker::CheckBiosArchive(const std::string& biosName, const RomEntry& first) {
    if (!IsSafeFileName(biosName))
        return false;
    // The callback resolves the BIOS set's own folder through its per-game file, the same way a
    // game's folder is found.
    const RomCheckShared::RomFolder& folder = shared_.BiosFolder(
        biosName, [&]() -> const RomCheckShared::RomFolder& { return FolderFor(biosName); });
    std::shared_ptr<const ArchiveListing> listing = SharedListing(folder, biosName);
    const int64_t crc = ParseCrcText(first.crcText);
    if (crc < 0)
        return false;
    // Only the first dat entry is looked for, by CRC and case-insensitive name; a malformed CRC in
    // that entry fails the check.
    for (size_t i = 0; i < listing->Count(); ++i)
        if (listing->crcs[i] == crc && EqualNoCaseAscii(listing->Name(i), first.fileName))
            return true;
    return false;
}

void RomChecker::MatchMembers(GameRecord& record, const ArchiveListing& listing) {
    // entryCrcs_ must run parallel to romEntries; an entry already found, or one whose CRC text
    // did not parse (-1), is skipped, so the second call only fills what the first left open.
    for (size_t k = 0; k < record.romEntries.size(); ++k) {
        RomEntry& e = record.romEntries[k];
        const int64_t crc = entryCrcs_[k];
        if (e.found || crc < 0)
            continue;
        for (size_t i = 0; i < listing.Count(); ++i) {
            if (listing.crcs[i] == crc && EqualNoCaseAscii(listing.Name(i), e.fileName)) {
                e.found = true;
                break;
            }
        }
    }
}

RomStatus RomChecker::CheckRomSet(const std::string& datBaseName, bool datRead, GameRecord& record,
                                  std::string& auditText) {
    // The folder is resolved even for an unread dat, so its per-game file is still created when
    // missing.
    const RomCheckShared::RomFolder& folder = FolderFor(datBaseName);
    if (!datRead) {
        // A dat that could not be read counts as complete without BIOS; nothing is checked and no
        // audit text is added.
        record.status = RomStatus::CompleteNoBios;
        return record.status;
    }

    bool biosConfirmed = true;
    if (!record.bios.empty()) {
        if (record.romEntries.empty()) {
            // Nothing to look for: the BIOS cannot be confirmed; name the BIOS set instead.
            biosConfirmed = false;
            std::string line = "BOIS:" + record.bios + " Not Found\n";
            record.infoText += line;
            auditText += line;
        } else {
            biosConfirmed = CheckBiosArchive(record.bios, record.romEntries.front());
            if (!biosConfirmed) {
                std::string line = "BOIS:" + record.romEntries.front().fileName + " Not Found\n";
                record.infoText += line;
                auditText += line;
            }
            // The first file of a game with a BIOS is the BIOS file, not one of the game's own.
            record.romEntries.erase(record.romEntries.begin());
        }
    }

    // A blank line, then the set name, head each game's block of missing files in the audit text.
    auditText += '\n';
    auditText += record.name;
    auditText += '\n';

    // Parsed only after the BIOS entry is removed, so index k here matches romEntries[k] in
    // MatchMembers.
    entryCrcs_.clear();
    for (const RomEntry& e : record.romEntries)
        entryCrcs_.push_back(ParseCrcText(e.crcText));

    if (IsSafeFileName(record.name)) {
        // An archive read as a parent or BIOS before is not read again as a game's own.
        std::shared_ptr<const ArchiveListing> own = shared_.FindListing(folder, record.name);
        // A listing read here goes only into the recent ring, not the shared cache; SharedListing
        // moves it there if another set needs it as parent or BIOS.
        if (!own) {
            auto listing = std::make_shared<ArchiveListing>();
            ReadListing(folder, record.name, *listing);
            own = std::move(listing);
            shared_.KeepRecent(folder, record.name, own);
        }
        if (own->ok)
            MatchMembers(record, *own);
    }
    // The parent's listing comes through the shared cache, since many clones ask for the same
    // parent.
    if (!record.parent.empty() && IsSafeFileName(record.parent)) {
        std::shared_ptr<const ArchiveListing> parent = SharedListing(folder, record.parent);
        if (parent->ok)
            MatchMembers(record, *parent);
    }

    bool allFound = true;
    // A game with no entries left has nothing missing and counts as all found.
    for (const RomEntry& e : record.romEntries) {
        if (e.found)
            continue;
        allFound = false;
        auditText += e.fileName;
        auditText += " Not Found\n";
        record.infoText += e.fileName;
        record.infoText += " Not Found\n";
    }
    record.status = MakeRomStatus(allFound, biosConfirmed);
    return record.status;
}

RomStatus CheckRomSet(const std::string& programDir, const std::string& datBaseName, bool datRead,
                      GameRecord& record, std::string& auditText) {
    // Each free function builds its own checker and shared state, so nothing is cached from one
    // call to the next.
    RomChecker checker(programDir);
    return checker.CheckRomSet(datBaseName, datRead, record, auditText);
}

bool CheckBiosArchive(const std::string& programDir, const std::string& biosName, const RomEntry& first) {
    RomChecker checker(programDir);
    return checker.CheckBiosArchive(biosName, first);
}

bool ListArchiveMembers(const std::string& path, std::vector<ArchiveMember>& members) {
    // No program directory is needed: the path is opened as given, and no folder or option file is
    // read.
    RomChecker checker(std::string{});
    bool ok = checker.ListArchiveMembers(path);
    // On a failed open members_ is still empty, so nothing is appended.
    members.insert(members.end(), checker.Members().begin(), checker.Members().end());
    return ok;
}

std::string RomsDirectoryFor(const std::string& programDir, const std::string& name) {
    RomChecker checker(programDir);
    return checker.RomsDirectoryFor(name);
}
