#pragma once
// The ROM availability check: are a game's files, by name and CRC-32, in its archive (and its
// parent's), and is its BIOS file in the BIOS archive?

#include "catalogue/DatFile.h"
#include "catalogue/FastRead.h"
#include "catalogue/ZipDirectoryReader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// One archive member as the check compares it.
struct ArchiveMember {
    std::string name;    // converted name, "(*) " in front when encrypted
    std::string crcText; // eight lower-case hexadecimal digits
};

// The members of one archive in the compact form the check keeps: the converted names one after
// another and each member's CRC as a number.
struct ArchiveListing {
    bool ok = false; // the directory was read
    std::string names;
    std::vector<uint32_t> nameEnds;
    std::vector<uint32_t> crcs;

    size_t Count() const { return crcs.size(); }
    std::string_view Name(size_t i) const {
        const uint32_t begin = i == 0 ? 0 : nameEnds[i - 1];
        return std::string_view(names).substr(begin, nameEnds[i] - begin);
    }
    void Clear() {
        ok = false;
        names.clear();
        nameEnds.clear();
        crcs.clear();
    }
};

// A CRC-32 as eight lower-case hexadecimal digits ("0000abcd").
std::string CrcText(uint32_t crc);
// The CRC a dat file's CRC text stands for: exactly eight hexadecimal digits, either case (the
// texts the check would find equal to CrcText); -1 for any other text, which matches no member.
int64_t ParseCrcText(std::string_view text);

// The status from the two facts of the check.
RomStatus MakeRomStatus(bool allFound, bool biosConfirmed);

// What the checks of one load share, also between threads: the directories made and opened once,
// the ROM folders of the option files (each option file read once), and the listings of archives
// read as a parent or a BIOS (each read once).
class RomCheckShared {
public:
    // One ROM folder as an option file gives it, opened once.
    struct RomFolder {
        std::string value; // as written in the option file
        int fd = -1;       // -1: the folder cannot be opened, no archive is found in it
        size_t index = 0;  // names the folder in listing keys
    };

    explicit RomCheckShared(std::string programDir);
    ~RomCheckShared();
    RomCheckShared(const RomCheckShared&) = delete;
    RomCheckShared& operator=(const RomCheckShared&) = delete;

    const std::string& ProgramDir() const { return programDir_; }
    // Makes rcfg/ and kcfg/ when missing and opens kgcfg/ (made when missing), and removes stale
    // temporary files from kgcfg/ and kcfg/; once per load.
    void EnsureDirectories();
    int GameConfigDir() const { return kgcfgFd_; }

    // The folder that the option file `optionFile` (kcfg/...) names for `name`.
    const RomFolder& FolderOf(const std::string& optionFile, const std::string& name, bool specific);
    // The folder of a BIOS set, found by `resolve` the first time it is asked for.
    template <typename Resolve> const RomFolder& BiosFolder(const std::string& biosName, Resolve&& resolve);

    // The listing of `setName`.zip in `folder`, read by `read` the first time it is asked for.
    template <typename Read>
    std::shared_ptr<const ArchiveListing> Listing(const RomFolder& folder, const std::string& setName,
                                                  Read&& read);
    // The listing of `setName`.zip in `folder` when it was read as a parent or BIOS already.
    std::shared_ptr<const ArchiveListing> FindListing(const RomFolder& folder, const std::string& setName);
    // The last own archives read, by any thread: a clone checked soon after its parent finds the
    // parent's listing here instead of reading the archive again.
    void KeepRecent(const RomFolder& folder, const std::string& setName,
                    std::shared_ptr<const ArchiveListing> listing);
    std::shared_ptr<const ArchiveListing> FindRecent(const RomFolder& folder, const std::string& setName);
    // Keeps a listing found among the recent ones for the rest of the load.
    void OfferListing(const RomFolder& folder, const std::string& setName,
                      const std::shared_ptr<const ArchiveListing>& listing);

private:
    struct CacheSlot {
        std::mutex mutex; // held while the archive is read, so it is read once
        std::shared_ptr<const ArchiveListing> listing;
    };
    std::shared_ptr<CacheSlot> Slot(const RomFolder& folder, const std::string& setName);
    struct Recent {
        size_t folder = 0;
        std::string setName;
        std::shared_ptr<const ArchiveListing> listing;
    };

    std::string programDir_;
    std::once_flag directoriesOnce_;
    int kgcfgFd_ = -1;
    std::mutex mutex_;                                          // guards the folders and the listing slots
    std::map<std::string, std::unique_ptr<RomFolder>> folders_; // by the path opened
    std::map<std::string, const RomFolder*> foldersByOptionFile_;
    std::mutex biosMutex_; // held while a BIOS folder is looked up, so it is looked up once
    std::map<std::string, const RomFolder*> biosFolders_;
    std::map<std::string, std::shared_ptr<CacheSlot>> listings_;
    std::mutex recentMutex_;
    std::vector<Recent> recent_;
    size_t nextRecent_ = 0;
};

// The check of one thread: the reader, its file buffer and the listings it read last.
class RomChecker {
public:
    // A checker of its own (one-shot checks, tests).
    explicit RomChecker(std::string programDir);
    // A checker of a load that may run several.
    explicit RomChecker(RomCheckShared& shared);
    ~RomChecker();

    // Checks `record` (just cleared and parsed; `datRead` is what ParseDatFile returned) and
    // returns its status; fills record.infoText and appends to `auditText`. Sets record.status.
    RomStatus CheckRomSet(const std::string& datBaseName, bool datRead, GameRecord& record,
                          std::string& auditText);

    // True when the BIOS archive of `biosName` holds a member equal to `first` (name and CRC,
    // letter case ignored).
    bool CheckBiosArchive(const std::string& biosName, const RomEntry& first);

    // Appends the members of the archive at `path` to Members(); false on any error (members
    // appended before the error stay).
    bool ListArchiveMembers(const std::string& path);

    // The "--roms-directory" value of the option file that applies to `name`, as written. A
    // missing or empty kgcfg/<name>.cfg is written with the default configuration first.
    std::string RomsDirectoryFor(const std::string& name);

    // Where the archive of `setName` lies: the ROM folder (relative folders are taken relative
    // to the program directory; an empty one means the program directory) + "/" + set + ".zip".
    std::string ArchivePath(const std::string& romsDirectory, const std::string& setName) const;

    // Reads dats/<base>.dat from the open dats/ directory into `record` (ParseDatFile).
    bool ParseDat(int datDirFd, const std::string& baseName, GameRecord& record);

    const std::vector<ArchiveMember>& Members() const { return members_; }
    void ClearMembers() { members_.clear(); }

private:
    const RomCheckShared::RomFolder& FolderFor(const std::string& name);
    // Reads `setName`.zip in `folder` into `out`.
    void ReadListing(const RomCheckShared::RomFolder& folder, const std::string& setName,
                     ArchiveListing& out);
    // A parent or BIOS archive: from the listings read last, else from the shared ones.
    std::shared_ptr<const ArchiveListing> SharedListing(const RomCheckShared::RomFolder& folder,
                                                        const std::string& setName);
    void MatchMembers(GameRecord& record, const ArchiveListing& listing);

    std::unique_ptr<RomCheckShared> ownShared_;
    RomCheckShared& shared_;
    ZipDirectoryReader reader_;
    SmallFileReader files_;
    std::vector<ArchiveMember> members_;
    std::vector<int64_t> entryCrcs_;
};

template <typename Read>
std::shared_ptr<const ArchiveListing> RomCheckShared::Listing(const RomFolder& folder,
                                                              const std::string& setName, Read&& read) {
    std::shared_ptr<CacheSlot> slot = Slot(folder, setName);
    std::lock_guard<std::mutex> lock(slot->mutex);
    if (!slot->listing) {
        auto listing = std::make_shared<ArchiveListing>();
        read(*listing);
        slot->listing = std::move(listing);
    }
    return slot->listing;
}

template <typename Resolve>
const RomCheckShared::RomFolder& RomCheckShared::BiosFolder(const std::string& biosName, Resolve&& resolve) {
    std::lock_guard<std::mutex> lock(biosMutex_);
    auto it = biosFolders_.find(biosName);
    if (it == biosFolders_.end())
        it = biosFolders_.emplace(biosName, &resolve()).first;
    return *it->second;
}

// One-shot forms of the operations (each makes its own checker).
RomStatus CheckRomSet(const std::string& programDir, const std::string& datBaseName, bool datRead,
                      GameRecord& record, std::string& auditText);
bool CheckBiosArchive(const std::string& programDir, const std::string& biosName, const RomEntry& first);
bool ListArchiveMembers(const std::string& path, std::vector<ArchiveMember>& members);
std::string RomsDirectoryFor(const std::string& programDir, const std::string& name);
