/*
 * Tests combo values and their files. It checks how a "text;description" value splits, how a
 * game's combo table is written into pcfg/<name>cp.cfg, and how the 128-slot favourite combos file
 * is stored. The game-file test also reads the file back through the controller settings and saves
 * it again, showing that the round trip changes nothing.
 */
#include "controller/Combos.h"
#include "controller/ComboFiles.h"

#include "app/IniFile.h"
#include "controller/ControllerSettings.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"
#include "support/Text.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* raw;
    const char* text;
    const char* description;
};

class ComboValueRule : public ::testing::TestWithParam<ParseCase> {};

// With no semicolon the whole value is both text and description; with several, "a;b;c" gives text
// "a;b" and description "b;c", and ";" gives both empty.
TEST_P(ComboValueRule, TextBeforeLastAndDescriptionAfterFirstSemicolon) {
    Combo c = ParseComboValue(GetParam().raw);
    EXPECT_EQ(c.text, GetParam().text);
    EXPECT_EQ(c.description, GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(Values, ComboValueRule,
                         ::testing::Values(ParseCase{"d,,dr,,rb3;hadoken from left", "d,,dr,,rb3",
                                                     "hadoken from left"},
                                           ParseCase{"b1b2b3;", "b1b2b3", ""}, ParseCase{";only", "", "only"},
                                           ParseCase{"", "", ""}, ParseCase{"whole", "whole", "whole"},
                                           ParseCase{"a;b;c", "a;b", "b;c"}, ParseCase{";", "", ""}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             // CaseName turns the raw value into a gtest parameter name.
                             return CaseName(c.raw);
                         });

// Table index i is written to key i + 1. Existing keys change in place: 2 takes index 1, and 4 is
// emptied since index 3 is empty. Key 40, outside 1 to 32, is kept. New keys follow the existing
// ones, and every key through 32 is written, empty ones as "key=". A text-only combo keeps its
// trailing ';'.
TEST(GameCombos, EditorKeepsEveryComboWithATextOrADescription) {
    TempDir dir;
    dir.Write("pcfg/sfexcp.cfg", "[general]\nnoerror=1\n[combos]\n2=old;value\n4=old;gone\n40=kept\n");
    ComboTable combos;
    combos[0] = {"d,,dr,,rb3", "hadoken from left"};
    combos[1] = {"b1b2b3", ""};
    combos[2] = {"", "description only"};
    combos[31] = {"u,d", "last"};
    ASSERT_TRUE(WriteGameCombos(dir.Path(), "sfex", combos));
    std::string expected = "[general]\nnoerror=1\n[combos]\n2=b1b2b3;\n4=\n40=kept\n"
                           "1=d,,dr,,rb3;hadoken from left\n3=;description only\n";
    for (int k = 5; k <= 31; ++k)
        expected += std::to_string(k) + "=\n";
    expected += "32=u,d;last\n";
    // The file is expected with CRLF line ends.
    EXPECT_EQ(*dir.Read("pcfg/sfexcp.cfg"), Crlf(expected));

    // Read back as the controller dialog does, and saved by it again: nothing changes.
    CIniFile ini;
    ASSERT_TRUE(ini.Open(dir / "pcfg/sfexcp.cfg"));
    ControllerSettings s = ReadControllerSettings(ini, "ZN1", dir.Path());
    EXPECT_EQ(s.combos, combos);
    ASSERT_TRUE(SaveControllerSettings(dir.Path(), {"sfex", "", "ZN1"}, s));
    ASSERT_TRUE(ini.Open(dir / "pcfg/sfexcp.cfg"));
    // The controller save still writes the trailing semicolon of a text-only combo.
    EXPECT_EQ(ini.GetRawValue("combos", "2"), "b1b2b3;");
    EXPECT_EQ(ReadControllerSettings(ini, "ZN1", dir.Path()).combos, combos);
}

TEST(GameCombos, NewGameFileAndUnsafeName) {
    TempDir dir;
    RecordingMessageService messages;
    ComboTable combos;
    combos[16] = {"b4b5b6", "All three kicks"};
    // A new game file gets all 32 combo keys, with index 16 under key 17.
    ASSERT_TRUE(WriteGameCombos(dir.Path(), "abc", combos));
    CIniFile ini;
    ASSERT_TRUE(ini.Open(dir / "pcfg/abccp.cfg"));
    EXPECT_EQ(ReadCombo(ini, "combos", "17"), combos[16]);
    EXPECT_EQ(ini.SectionEntries("combos").size(), 32u);
    EXPECT_FALSE(WriteGameCombos(dir.Path(), "../abc", combos));
    // "../abc" would make pcfg/../abccp.cfg point at the directory root, which stays without that
    // file.
    EXPECT_FALSE(dir.Exists("abccp.cfg"));
}

TEST(FavouriteCombos, AnUnchangedLibraryWritesNothing) {
    TempDir dir;
    {
        CIniFile ini;
        // Opening the favourites with no file present gives 128 empty entries.
        ASSERT_TRUE(OpenFavouriteCombos(ini, dir.Path()));
        FavouriteComboTable table = ReadFavouriteCombos(ini);
        for (const auto& c : table)
            EXPECT_TRUE(c.Empty());
    }
    // The file comes into being with its first write (an atomic rename), not when it is opened.
    EXPECT_FALSE(dir.Exists("FavComobo.ini"));
}

TEST(FavouriteCombos, SaveWritesAll128KeysAndReadsBack) {
    TempDir dir;
    FavouriteComboTable table;
    table[0] = {"b1b2b3", ""};
    table[1] = {"", "desc only"};
    table[127] = {"d,,dl,,l", "hadoken from right"};
    {
        CIniFile ini;
        ASSERT_TRUE(OpenFavouriteCombos(ini, dir.Path()));
        StoreFavouriteCombos(ini, table);
    }
    // Entries sit under [Combo] at keys 1 to 128, with index 0 at key 1 and empty slots written as
    // "key=".
    std::string expected = "[Combo]\n1=b1b2b3;\n2=;desc only\n";
    for (int k = 3; k <= 127; ++k)
        expected += std::to_string(k) + "=\n";
    expected += "128=d,,dl,,l;hadoken from right\n";
    EXPECT_EQ(*dir.Read("FavComobo.ini"), Crlf(expected));
    CIniFile ini;
    ASSERT_TRUE(OpenFavouriteCombos(ini, dir.Path()));
    EXPECT_EQ(ReadFavouriteCombos(ini), table);
}

} // namespace
