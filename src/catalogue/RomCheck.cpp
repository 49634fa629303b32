#include "catalogue/RomCheck.h"

#include "app/FileIO.h"
#include "app/TextLines.h"
#include "catalogue/FastRead.h"
#include "emucfg/EmulatorOptions.h"
#include "launch/GameConfig.h"
#include "platform/ProgramDirectory.h"

namespace {

bool MemberMatches(const ArchiveMember& m, const RomEntry& e) {
    return EqualNoCaseAscii(m.crcText, e.crcText) && EqualNoCaseAscii(m.name, e.fileName);
}

// Listings of archives read as parent or BIOS archive are kept for the rest of the load; a bound
// keeps the memory small when every game has its own parent.
constexpr size_t kMaxCachedListings = 512;

} // namespace

std::string CrcText(uint32_t crc) {
    static const char kHex[] = "0123456789abcdef";
    std::string s(8, '0');
    for (int i = 7; i >= 0; --i) {
        s[static_cast<size_t>(i)] = kHex[crc & 0xF];
        crc >>= 4;
    }
    return s;
}

RomStatus MakeRomStatus(bool allFound, bool biosConfirmed) {
    if (allFound)
        return biosConfirmed ? RomStatus::Complete : RomStatus::CompleteNoBios;
    return biosConfirmed ? RomStatus::MissingBiosOk : RomStatus::MissingNoBios;
}

RomChecker::RomChecker(std::string programDir) : programDir_(std::move(programDir)) {}

bool RomChecker::ListArchiveMembers(const std::string& path) {
    if (reader_.Open(path)) {
        reader_.Close(true);
        return false;
    }
    members_.reserve(members_.size() + reader_.Count());
    for (size_t i = 0; i < reader_.Count(); ++i) {
        const ZipMemberInfo& m = reader_.Member(i);
        ArchiveMember a;
        a.name = m.IsEncrypted() ? "(*) " + reader_.MemberName(i) : reader_.MemberName(i);
        a.crcText = CrcText(m.crc32);
        members_.push_back(std::move(a));
    }
    reader_.Close(false);
    return true;
}

bool RomChecker::ListCachedArchive(const std::string& path, std::vector<ArchiveMember>& out) {
    auto it = listingCache_.find(path);
    if (it == listingCache_.end()) {
        if (listingCache_.size() >= kMaxCachedListings)
            listingCache_.clear();
        std::vector<ArchiveMember> saved;
        saved.swap(members_);
        bool ok = ListArchiveMembers(path);
        it = listingCache_.emplace(path, CachedListing{ok, std::move(members_)}).first;
        members_.swap(saved);
    }
    out.insert(out.end(), it->second.members.begin(), it->second.members.end());
    return it->second.ok;
}

std::string RomChecker::RomsDirectoryFor(const std::string& name) {
    bool specific = false;
    if (IsSafeFileName(name)) {
        const std::string path = JoinPath(programDir_, "kgcfg/" + name + ".cfg");
        std::string text;
        if (ReadSmallFile(path, text)) {
            specific = IniLookup(text, "Config", "Specific", "0") != "0";
        } else if (!FileExists(path)) {
            // A new game gets the default configuration, whatever game a window shows.
            GameConfig defaults;
            ProcessGameConfig(programDir_, name, GameConfigMode::Create, defaults);
        }
    }
    const std::string optionFile = ApplicableOptionFile(name, specific);
    auto it = romsDirByOptionFile_.find(optionFile);
    if (it != romsDirByOptionFile_.end())
        return it->second;
    std::string dir = ReadRomsDirectoryOption(programDir_, name, specific);
    romsDirByOptionFile_.emplace(optionFile, dir);
    return dir;
}

std::string RomChecker::ArchivePath(const std::string& romsDirectory, const std::string& setName) const {
    // A folder written with "\" (as on Windows) is read with this platform's separator.
    std::string dir = romsDirectory;
    for (char& c : dir)
        if (c == '\\')
            c = kPathSep;
    if (dir.empty())
        dir = programDir_;
    else if (dir.front() != kPathSep)
        dir = JoinPath(programDir_, dir);
    return JoinPath(dir, setName + ".zip");
}

bool RomChecker::CheckBiosArchive(const std::string& biosName, const RomEntry& first) {
    if (!IsSafeFileName(biosName))
        return false;
    auto cached = biosRomsDir_.find(biosName);
    if (cached == biosRomsDir_.end())
        cached = biosRomsDir_.emplace(biosName, RomsDirectoryFor(biosName)).first;
    std::vector<ArchiveMember> members;
    ListCachedArchive(ArchivePath(cached->second, biosName), members);
    // Members read before an error still count.
    for (const ArchiveMember& m : members)
        if (MemberMatches(m, first))
            return true;
    return false;
}

void RomChecker::MatchMembers(GameRecord& record) const {
    for (RomEntry& e : record.romEntries) {
        if (e.found)
            continue;
        for (const ArchiveMember& m : members_) {
            if (MemberMatches(m, e)) {
                e.found = true;
                break;
            }
        }
    }
}

RomStatus RomChecker::CheckRomSet(const std::string& datBaseName, bool datRead, GameRecord& record,
                                  std::string& auditText) {
    if (!directoriesEnsured_) {
        EnsureDirectoryPath(JoinPath(programDir_, "rcfg"));
        EnsureDirectoryPath(JoinPath(programDir_, "kcfg"));
        directoriesEnsured_ = true;
    }
    const std::string romsDir = RomsDirectoryFor(datBaseName);
    if (!datRead) {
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

    auditText += '\n';
    auditText += record.name;
    auditText += '\n';

    if (IsSafeFileName(record.name) && ListArchiveMembers(ArchivePath(romsDir, record.name)))
        MatchMembers(record);
    if (!record.parent.empty() && IsSafeFileName(record.parent) &&
        ListCachedArchive(ArchivePath(romsDir, record.parent), members_))
        MatchMembers(record);

    bool allFound = true;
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
    RomChecker checker(programDir);
    return checker.CheckRomSet(datBaseName, datRead, record, auditText);
}

bool CheckBiosArchive(const std::string& programDir, const std::string& biosName, const RomEntry& first) {
    RomChecker checker(programDir);
    return checker.CheckBiosArchive(biosName, first);
}

bool ListArchiveMembers(const std::string& path, std::vector<ArchiveMember>& members) {
    RomChecker checker(std::string{});
    bool ok = checker.ListArchiveMembers(path);
    members.insert(members.end(), checker.Members().begin(), checker.Members().end());
    return ok;
}

std::string RomsDirectoryFor(const std::string& programDir, const std::string& name) {
    RomChecker checker(programDir);
    return checker.RomsDirectoryFor(name);
}
