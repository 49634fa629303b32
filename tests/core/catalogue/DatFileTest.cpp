/*
 * Tests the dat reader. ParseDatText is run against parameterised lines, ParseDatFile against a
 * whole file and a missing one, and ListDatBaseNames against a folder of mixed names. The cases
 * pin down how keys are matched, how values are trimmed and cut at ';', and which names count as
 * dat files.
 */
#include "catalogue/DatFile.h"

#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* text;
    const char* name;
    const char* description;
    int number;
    std::vector<std::pair<std::string, std::string>> roms;
};

class DatLines : public testing::TestWithParam<LineCase> {};

TEST_P(DatLines, ParseAsTheDatReaderDoes) {
    const LineCase& c = GetParam();
    GameRecord r;
    ParseDatText(c.text, r);
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.description, c.description);
    EXPECT_EQ(r.gameNumber, c.number);
    ASSERT_EQ(r.romEntries.size(), c.roms.size());
    for (size_t i = 0; i < c.roms.size(); ++i) {
        EXPECT_EQ(r.romEntries[i].fileName, c.roms[i].first);
        EXPECT_EQ(r.romEntries[i].crcText, c.roms[i].second);
        // found starts false for every parsed entry.
        EXPECT_FALSE(r.romEntries[i].found);
    }
}

// Keys match only exactly as written, with the blanks around them trimmed, so 'name' and 'NAME'
// are ignored. A value ends at ';', is split from its key at the first '=', and a later key
// overrides an earlier one. RomInfo splits at its last colon, GameNumber takes leading digits with
// an optional sign, and lines without '=' are skipped.
INSTANTIATE_TEST_SUITE_P(
    Rules, DatLines,
    testing::Values(
        LineCase{"RomInfo=a.bin:1a2b3c4d ; from set x", "", "", 0, {{"a.bin", "1a2b3c4d"}}},
        LineCase{"RomInfo=dir:a.bin:1a2b3c4d", "", "", 0, {{"dir:a.bin", "1a2b3c4d"}}},
        LineCase{"RomInfo=nocolon", "", "", 0, {{"", "nocolon"}}},
        LineCase{"name = x\nNAME=y", "", "", 0, {}},
        LineCase{"Description=Title ; subtitle", "", "Title", 0, {}},
        LineCase{"Description=a=b;c=d", "", "a=b", 0, {}}, LineCase{"GameNumber=12abc", "", "", 12, {}},
        LineCase{"GameNumber=7\nGameNumber=", "", "", 0, {}}, LineCase{"GameNumber= -3", "", "", -3, {}},
        LineCase{"Name=a\r\nName=b\r\n", "b", "", 0, {}},
        LineCase{"  Name \t=  spaced name  \r\n[Section]\r\nno equals\r\n", "spaced name", "", 0, {}},
        LineCase{"RomInfo=b:2\nComments=none\nRomInfo=a:1\r\nRomInfo=",
                 "",
                 "",
                 0,
                 {{"b", "2"}, {"a", "1"}, {"", ""}}}),
    [](const auto& info) {
        const auto& c = info.param;
        // Each case is named after its dat text.
        return CaseName(c.text);
    });

TEST(DatFile, ReadsAllKeysAndLeavesTheRecordOnAMissingFile) {
    TempDir dir;
    dir.Write("g.dat", "Name=g\r\nDescription=G\r\nGameNumber=5\r\nSystem=S11\r\nParent=p\r\nBios=b\r\n"
                       "RomInfo=x.bin:00000001\r\nComments=none\r\n");
    GameRecord r;
    ASSERT_TRUE(ParseDatFile(dir / "g.dat", r));
    EXPECT_EQ(r.name, "g");
    EXPECT_EQ(r.system, "S11");
    EXPECT_EQ(r.parent, "p");
    EXPECT_EQ(r.bios, "b");
    EXPECT_EQ(r.gameNumber, 5);
    ASSERT_EQ(r.romEntries.size(), 1u);

    GameRecord before = r;
    // A missing file returns false and leaves the record's earlier contents as they were.
    EXPECT_FALSE(ParseDatFile(dir / "none.dat", r));
    EXPECT_EQ(r.name, before.name);
    EXPECT_EQ(r.romEntries.size(), 1u);
}

TEST(DatFile, ListsExactlyTheDatFilesInByteOrder) {
    TempDir dir;
    for (const char* n : {"b.dat", "a.dat", "B.dat", "GAME.DAT", "game.dat.bak", "notes.txt", ".dat",
                          "x\\y.dat", "dat", "c.d.dat"})
        dir.Write(std::string("dats/") + n, "Name=x\n");
    // Only names ending in lower-case '.dat' with something before it count, and they are sorted
    // by byte. 'x\\y.dat' is left out as well, and 'c.d.dat' gives 'c.d'.
    std::vector<std::string> expected = {"B", "a", "b", "c.d"};
    EXPECT_EQ(ListDatBaseNames(dir.Path()), expected);

    TempDir empty;
    // A program directory with no dats folder gives an empty list.
    EXPECT_TRUE(ListDatBaseNames(empty.Path()).empty());
}

} // namespace
