/*
 * Tests RomChecker and its helpers. The checker takes each game's GameRecord from ParseDatFile,
 * looks for every file in the set's zip under the game's ROM folder, then in the parent's and the
 * BIOS set's zips. It sets a RomStatus and an info text on the record and appends the game's lines
 * to a running audit string. The ROM folder comes from a per-game cfg under kgcfg, which is
 * created with defaults when absent. A per-game kcfg file is read when Specific=1. Other cases
 * cover encrypted members, CRC text padding, damaged archives and how archive paths are built.
 */
#include "catalogue/RomCheck.h"

#include "CatalogueFixture.h"
#include "app/IniFile.h"

#include <gtest/gtest.h>

namespace {

using Members = std::vector<std::pair<std::string, std::string>>;

// A table-driven case. dat describes the game's dat file, archives lists the zips to write, and
// status and infoText are what the checker must give.
struct CheckCase {
    const char* label;
    DatSpec dat;
    std::vector<std::pair<std::string, Members>> archives; // set name -> members (in roms/)
    RomStatus status;
    std::string infoText;
};

// ProgramDirFixture supplies a scratch program directory with Dat, Zip, Write, Read and Exists
// helpers. TestWithParam feeds it one CheckCase per test.
class RomCheckCases : public ProgramDirFixture, public testing::TestWithParam<CheckCase> {};

TEST_P(RomCheckCases, GiveStatusAndInfoText) {
    const CheckCase& c = GetParam();
    Dat(c.dat);
    for (const auto& [set, members] : c.archives)
        Zip(set, members);
    GameRecord r;
    ASSERT_TRUE(ParseDatFile(*this / ("dats/" + c.dat.name + ".dat"), r));
    // The audit starts out non-empty, so the check proves CheckRomSet appends instead of
    // replacing.
    std::string audit = "head";
    RomChecker checker(Path());
    EXPECT_EQ(checker.CheckRomSet(c.dat.name, true, r, audit), c.status);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.infoText, c.infoText);
    // The audit holds the game's lines: a BIOS line first, then the name, then the missing files.
    std::string expectedAudit = "head";
    std::string info = c.infoText;
    // rfind at position 0 is a prefix test. When the info opens with a "BOIS:" line, that line
    // goes ahead of the name. "BOIS:bios.bin Not Found\na.bin Not Found\n" for game g gives
    // "headBOIS:bios.bin Not Found\n\ng\na.bin Not Found\n".
    if (info.rfind("BOIS:", 0) == 0) {
        size_t nl = info.find('\n');
        expectedAudit += info.substr(0, nl + 1);
        info.erase(0, nl + 1);
    }
    // Without a BIOS line the audit is the head, a newline, the name, a newline, then the info. A
    // complete game g adds just "\ng\n".
    expectedAudit += "\n" + c.dat.name + "\n" + info;
    EXPECT_EQ(audit, expectedAudit);
}

const Members kAB = {{"a.bin", "AAAA"}, {"b.bin", "BBBB"}};

// Each DatSpec reads as set name, files as name to contents, then an optional parent and BIOS set.
// Changed contents stand for a changed CRC. Clone files are sought in the parent's zip too. The
// BIOS file alone being missing gives CompleteNoBios. With game files also missing it becomes
// MissingNoBios. A dat with no file lines names the BIOS set itself. A parent name containing path
// parts is not followed, even though it would reach p.zip.
INSTANTIATE_TEST_SUITE_P(
    Cases, RomCheckCases,
    testing::Values(CheckCase{"complete", {"g", kAB}, {{"g", kAB}}, RomStatus::Complete, ""},
                    CheckCase{"one crc changed",
                              {"g", kAB},
                              {{"g", {{"a.bin", "AAAA"}, {"b.bin", "other"}}}},
                              RomStatus::MissingBiosOk,
                              "b.bin Not Found\n"},
                    CheckCase{"archive missing",
                              {"g", kAB},
                              {},
                              RomStatus::MissingBiosOk,
                              "a.bin Not Found\nb.bin Not Found\n"},
                    CheckCase{"letter case ignored",
                              {"g", {{"A.BIN", "AAAA"}}},
                              {{"g", {{"a.bin", "AAAA"}}}},
                              RomStatus::Complete,
                              ""},
                    CheckCase{"member in a folder",
                              {"g", {{"dir\\a.bin", "AAAA"}}},
                              {{"g", {{"dir/a.bin", "AAAA"}}}},
                              RomStatus::Complete,
                              ""},
                    CheckCase{"clone with parent",
                              {"c", kAB, "p"},
                              {{"c", {{"a.bin", "AAAA"}}}, {"p", {{"b.bin", "BBBB"}}}},
                              RomStatus::Complete,
                              ""},
                    CheckCase{"clone without parent archive",
                              {"c", kAB, "p"},
                              {{"c", {{"a.bin", "AAAA"}}}},
                              RomStatus::MissingBiosOk,
                              "b.bin Not Found\n"},
                    CheckCase{"bios present",
                              {"g", {{"bios.bin", "BIOS"}, {"a.bin", "AAAA"}}, "", "bios"},
                              {{"g", {{"a.bin", "AAAA"}}}, {"bios", {{"BIOS.BIN", "BIOS"}}}},
                              RomStatus::Complete,
                              ""},
                    CheckCase{"bios missing",
                              {"g", {{"bios.bin", "BIOS"}, {"a.bin", "AAAA"}}, "", "bios"},
                              {{"g", {{"a.bin", "AAAA"}}}},
                              RomStatus::CompleteNoBios,
                              "BOIS:bios.bin Not Found\n"},
                    CheckCase{"bios and files missing",
                              {"g", {{"bios.bin", "BIOS"}, {"a.bin", "AAAA"}}, "", "bios"},
                              {},
                              RomStatus::MissingNoBios,
                              "BOIS:bios.bin Not Found\na.bin Not Found\n"},
                    CheckCase{"bios without any file line",
                              {"g", {}, "", "bios"},
                              {{"bios", {{"x", "y"}}}},
                              RomStatus::CompleteNoBios,
                              "BOIS:bios Not Found\n"},
                    CheckCase{"parent name leaving the rom folder",
                              {"c", kAB, "../roms/p"},
                              {{"c", {{"a.bin", "AAAA"}}}, {"p", {{"b.bin", "BBBB"}}}},
                              RomStatus::MissingBiosOk,
                              "b.bin Not Found\n"}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in parameter names, so every other
        // character of the label becomes '_'.
        std::string n = info.param.label;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

class RomCheck : public ProgramDirFixture, public testing::Test {};

// An encrypted member is listed with a "(*) " prefix, so it can never match a dat file name.
TEST_F(RomCheck, EncryptedMembersAreNeverFound) {
    ZipWriter().Add("a.bin", "AAAA", {.encrypted = true}).WriteTo(*this / "roms/g.zip");
    std::vector<ArchiveMember> members;
    ASSERT_TRUE(ListArchiveMembers(*this / "roms/g.zip", members));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].name, "(*) a.bin");
    Dat({"g", {{"a.bin", "AAAA"}}});
    GameRecord r;
    ParseDatFile(*this / "dats/g.dat", r);
    std::string audit;
    EXPECT_EQ(RomChecker(Path()).CheckRomSet("g", true, r, audit), RomStatus::MissingBiosOk);
}

// CrcText always gives eight lowercase hex digits. The archive's CRC is forced to 0xabcd, and the
// dat writes it as "abcd" without its leading zeros. That text does not match "0000abcd", so the
// file is reported missing.
TEST_F(RomCheck, CrcTextKeepsLeadingZeros) {
    EXPECT_EQ(CrcText(0xabcd), "0000abcd");
    EXPECT_EQ(CrcText(0xDEADBEEF), "deadbeef");
    ZipWriter().Add("a.bin", "x", {.crc = 0xabcd}).WriteTo(*this / "roms/g.zip");
    Write("dats/g.dat", "Name=g\nRomInfo=a.bin:abcd\n");
    GameRecord r;
    ParseDatFile(*this / "dats/g.dat", r);
    std::string audit;
    EXPECT_EQ(RomChecker(Path()).CheckRomSet("g", true, r, audit), RomStatus::MissingBiosOk);
}

// The bad zip holds only the end-of-central-directory signature followed by junk. One checker
// serves both games, with ClearMembers run before each, and the bad game's failure must not stop
// the good game from being complete.
TEST_F(RomCheck, ADamagedArchiveDoesNotSpoilTheNextGame) {
    Write("roms/bad.zip", "PK\x05\x06 not really");
    Zip("good", {{"a.bin", "AAAA"}});
    Dat({"bad", {{"a.bin", "AAAA"}}});
    Dat({"good", {{"a.bin", "AAAA"}}});
    RomChecker checker(Path());
    std::string audit;
    for (auto [name, status] :
         {std::pair{"bad", RomStatus::MissingBiosOk}, std::pair{"good", RomStatus::Complete}}) {
        GameRecord r;
        checker.ClearMembers();
        ParseDatFile(*this / ("dats/" + std::string(name) + ".dat"), r);
        EXPECT_EQ(checker.CheckRomSet(name, true, r, audit), status) << name;
    }
}

// When the dat could not be read, the result is CompleteNoBios, the audit and the info text stay
// untouched, and the per-game cfg and the rcfg file are still created.
TEST_F(RomCheck, AnUnreadDatIsCompleteWithoutBiosAndAddsNothing) {
    GameRecord r;
    std::string audit = "x";
    EXPECT_EQ(RomChecker(Path()).CheckRomSet("gone", false, r, audit), RomStatus::CompleteNoBios);
    EXPECT_EQ(audit, "x");
    EXPECT_TRUE(r.infoText.empty());
    // The ROM folder lookup still ran for the dat's base name.
    EXPECT_TRUE(Exists("kgcfg/gone.cfg"));
    EXPECT_TRUE(Exists("rcfg"));
}

// The free RomsDirectoryFor writes a missing kgcfg/<game>.cfg with default Plugins and Config
// values and returns "./roms".
TEST_F(RomCheck, AMissingGameFileIsCreatedWithTheDefaults) {
    EXPECT_EQ(RomsDirectoryFor(Path(), "newgame"), "./roms");
    CIniFile ini;
    ASSERT_TRUE(ini.Open(*this / "kgcfg/newgame.cfg"));
    EXPECT_EQ(ini.GetValue("Plugins", "Controller"), "0");
    EXPECT_EQ(ini.GetValue("Plugins", "Renderer"), "D3D");
    EXPECT_EQ(ini.GetValue("Plugins", "Trainer"), "0");
    EXPECT_EQ(ini.GetValue("Config", "Specific"), "0");
}

// With Specific=1, the ROM folder is read from kcfg/<game>kivo.cfg. The value of --roms-directory
// loses its surrounding blanks and its ';' comment. With Specific=0 the default folder is used.
TEST_F(RomCheck, AGameWithItsOwnOptionFileUsesItsRomFolder) {
    Write("kgcfg/own.cfg", "[Plugins]\r\nRenderer=OpenGL\r\n[Config]\r\nSpecific=1\r\n");
    Write("kcfg/ownkivo.cfg", "--roms-directory = elsewhere ; comment\r\n");
    Write("kgcfg/plain.cfg", "[Config]\r\nSpecific=0\r\n");
    RomChecker checker(Path());
    EXPECT_EQ(checker.RomsDirectoryFor("own"), "elsewhere");
    EXPECT_EQ(checker.RomsDirectoryFor("plain"), "./roms");
    // The existing file is left as it was.
    EXPECT_EQ(Read("kgcfg/own.cfg"), "[Plugins]\r\nRenderer=OpenGL\r\n[Config]\r\nSpecific=1\r\n");
}

// A relative folder is appended straight onto Path(), with backslashes turned into forward
// slashes. An absolute folder is used alone, and its trailing slash is not doubled. An empty
// folder puts the zip directly in the program directory.
TEST_F(RomCheck, ArchivePathsAreTakenRelativeToTheProgramDirectory) {
    RomChecker checker(Path());
    EXPECT_EQ(checker.ArchivePath("./roms", "g"), Path() + "./roms/g.zip");
    EXPECT_EQ(checker.ArchivePath(".\\roms", "g"), Path() + "./roms/g.zip");
    EXPECT_EQ(checker.ArchivePath("/abs/roms/", "g"), "/abs/roms/g.zip");
    EXPECT_EQ(checker.ArchivePath("", "g"), Path() + "g.zip");
}

} // namespace
