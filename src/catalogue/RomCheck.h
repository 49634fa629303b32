#pragma once
// The ROM availability check: are a game's files, by name and CRC-32, in its archive (and its
// parent's), and is its BIOS file in the BIOS archive?

#include "catalogue/DatFile.h"
#include "catalogue/ZipDirectoryReader.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One archive member as the check compares it.
struct ArchiveMember {
    std::string name;    // converted name, "(*) " in front when encrypted
    std::string crcText; // eight lower-case hexadecimal digits
};

// A CRC-32 as eight lower-case hexadecimal digits ("0000abcd").
std::string CrcText(uint32_t crc);

// The status from the two facts of the check.
RomStatus MakeRomStatus(bool allFound, bool biosConfirmed);

// The state of the check for one load: the reader, the member list of the game being checked and
// the ROM folders already looked up (an option file is read once per load, not once per game).
class RomChecker {
public:
    explicit RomChecker(std::string programDir);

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
    // missing kgcfg/<name>.cfg is created with the default configuration first.
    std::string RomsDirectoryFor(const std::string& name);

    // Where the archive of `setName` lies: the ROM folder (relative folders are taken relative
    // to the program directory; an empty one means the program directory) + "/" + set + ".zip".
    std::string ArchivePath(const std::string& romsDirectory, const std::string& setName) const;

    const std::vector<ArchiveMember>& Members() const { return members_; }
    void ClearMembers() { members_.clear(); }

private:
    struct CachedListing {
        bool ok = false;
        std::vector<ArchiveMember> members;
    };
    void MatchMembers(GameRecord& record) const;
    // ListArchiveMembers for parent and BIOS archives, which many games share: read once a load.
    bool ListCachedArchive(const std::string& path, std::vector<ArchiveMember>& out);

    std::string programDir_;
    ZipDirectoryReader reader_;
    std::vector<ArchiveMember> members_;
    std::map<std::string, std::string> romsDirByOptionFile_;
    std::map<std::string, std::string> biosRomsDir_;
    std::map<std::string, CachedListing> listingCache_;
    bool directoriesEnsured_ = false;
};

// One-shot forms of the operations (each makes its own checker).
RomStatus CheckRomSet(const std::string& programDir, const std::string& datBaseName, bool datRead,
                      GameRecord& record, std::string& auditText);
bool CheckBiosArchive(const std::string& programDir, const std::string& biosName, const RomEntry& first);
bool ListArchiveMembers(const std::string& path, std::vector<ArchiveMember>& members);
std::string RomsDirectoryFor(const std::string& programDir, const std::string& name);
