// Files from the Windows lineage hold Korean in CP949, which is not UTF-8. Their bytes are shown
// decoded, looked up as they stand and written back untouched when the user did not edit them.

#include "app/IniFile.h"
#include "app/TextCodec.h"
#include "controller/Combos.h"
#include "controller/ControllerLayouts.h"
#include "emucfg/EmulatorOptions.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// "한국어" (Korean) and "콤보" (combo) in CP949; "똠방각하" holds characters beyond EUC-KR.
const std::string kKoreanCp949 = "\xC7\xD1\xB1\xB9\xBE\xEE";
const std::string kComboCp949 = "\xC4\xDE\xBA\xB8";
const std::string kBeyondEucKr = "\x8C\x63\xB9\xE6\xB0\xA2\xC7\xCF";

// Valid UTF-8 is shown unchanged and other input is decoded as CP949 to UTF-8. Bytes valid in
// neither encoding, such as a surrogate or a cut-off character, pass through as they are.
TEST(TextCodec, ShowsUtf8AsItIsAndCp949Decoded) {
    struct Case {
        std::string bytes;
        bool utf8;
        std::string shown;
    } cases[] = {
        {"plain ascii", true, "plain ascii"},
        {"\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4", true, "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"},
        {kKoreanCp949, false, "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"},
        {"./roms/" + kComboCp949, false, "./roms/\xEC\xBD\xA4\xEB\xB3\xB4"},
        {kBeyondEucKr, false, "\xEB\x98\xA0\xEB\xB0\xA9\xEA\xB0\x81\xED\x95\x98"},
        {"\xC0\xAF", false, "\xEC\x9C\xA0"},     // an overlong "/" in UTF-8 is CP949 "유"
        {"\xED\xA0\x80", false, "\xED\xA0\x80"}, // a UTF-8 surrogate, not CP949 either: kept
        {"cut \xC7", false, "cut \xC7"},         // a character cut off at the end: kept
    };
    // Each row checks both calls, pairing the validity verdict with the text shown for the same
    // bytes.
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.utf8) << c.bytes;
        EXPECT_EQ(ShownUtf8(c.bytes), c.shown) << c.bytes;
    }
}

// A file seeded with CP949 text and an action that saves a different value into it through the
// program's own code.
struct SurvivalCase {
    const char* name;
    const char* file;
    std::string content;
    // Saves something else than the CP949 value, as the program does.
    std::function<void(TempDir&)> save;
};

class Cp949Survives : public ::testing::TestWithParam<SurvivalCase> {};

TEST_P(Cp949Survives, SavingAnotherValueKeepsItsBytes) {
    const SurvivalCase& c = GetParam();
    TempDir dir;
    dir.Write(c.file, c.content);
    RecordingMessageService messages;
    c.save(dir);
    const std::string after = dir.Read(c.file).value_or("");
    // Only the CP949 strings the seeded content held are looked for, so a case holding one of them
    // is not failed for lacking the other.
    for (const std::string& korean : {kKoreanCp949, kComboCp949})
        if (c.content.find(korean) != std::string::npos)
            EXPECT_NE(after.find(korean), std::string::npos) << after;
    // Rules out a save that wrote nothing, which would pass the byte check trivially.
    EXPECT_NE(after, c.content); // something was saved
}

INSTANTIATE_TEST_SUITE_P(
    Files, Cp949Survives,
    ::testing::Values(SurvivalCase{"FavouriteCombos", "FavComobo.ini",
                                   "[Combo]\r\n1=d,,dr;" + kKoreanCp949 + "\r\n2=b1b2;" + kComboCp949 +
                                       "\r\n",
                                   [](TempDir& dir) {
                                       // Replaces combo 2 while combo 1 keeps its CP949
                                       // description; storing the table must write combo 1's bytes
                                       // back unchanged.
                                       CIniFile ini;
                                       ASSERT_TRUE(OpenFavouriteCombos(ini, dir.Path()));
                                       FavouriteComboTable table = ReadFavouriteCombos(ini);
                                       table[2] = {"b4b5b6", "kicks"};
                                       StoreFavouriteCombos(ini, table);
                                   }},
                      SurvivalCase{"EmulatorRomFolder", "kcfg/defaultkivo.cfg",
                                   "--roms-directory=./roms/" + kKoreanCp949 + "\r\n--use-sound=yes\r\n",
                                   [](TempDir& dir) {
                                       // Loading keeps the folder's raw bytes in romsDirectory,
                                       // not decoded text, and saving with only useSound changed
                                       // writes those bytes back.
                                       EmulatorOptions o;
                                       ASSERT_TRUE(LoadEmulatorOptions(dir.Path(), "", o));
                                       EXPECT_EQ(o.romsDirectory, "./roms/" + kKoreanCp949);
                                       o.useSound = false;
                                       ASSERT_TRUE(SaveEmulatorOptions(dir.Path(), "", o));
                                   }},
                      SurvivalCase{"LayoutsFile", "ControllerLayouts.ini",
                                   "[" + kKoreanCp949 + "]\r\np1coin=k02\r\n1=d;" + kComboCp949 + "\r\n",
                                   [](TempDir& dir) {
                                       // Saving a new layout named "other" rewrites the file,
                                       // which must still hold the CP949 section name and combo
                                       // text.
                                       CIniFile ini;
                                       ASSERT_TRUE(OpenControllerLayouts(ini, dir.Path()));
                                       ASSERT_TRUE(SaveLayout(ini, "other", ControllerSettings{}));
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp949Layout, LoadedSavedAndDeletedByItsBytes) {
    TempDir dir;
    dir.Write("ControllerLayouts.ini",
              "[ascii]\r\np1coin=k03\r\n[" + kKoreanCp949 + "]\r\np1coin=k02\r\np1autofire=b2\r\n");
    RecordingMessageService messages;
    CIniFile ini;
    ASSERT_TRUE(OpenControllerLayouts(ini, dir.Path()));
    // Section names come back as raw bytes in file order, usable as lookup keys without
    // re-encoding.
    ASSERT_EQ(LayoutNames(ini), (std::vector<std::string>{"ascii", kKoreanCp949}));

    ControllerSettings s = LoadLayout(ini, kKoreanCp949, dir.Path());
    // The stored "k02" reads back as coin "1", and p1autofire=b2 sets the second autofire flag of
    // player one.
    EXPECT_EQ(s.players[0].coin, "1");
    EXPECT_TRUE(s.players[0].autofire[1]);

    s.players[0].coin = "2";
    ASSERT_TRUE(SaveLayout(ini, kKoreanCp949, s));
    CIniFile again;
    ASSERT_TRUE(again.Open(dir / "ControllerLayouts.ini"));
    EXPECT_EQ(again.SectionNames().size(), 3u); // saved over, not added
    // Coin "2" is saved as "k03", one above the "k02" that loaded as "1", under the same CP949
    // section.
    EXPECT_EQ(again.GetValue(kKoreanCp949, "p1coin"), "k03");

    // Deletion finds the section by the same raw bytes and removes it, leaving the ascii layout in
    // place.
    ASSERT_TRUE(DeleteLayout(ini, kKoreanCp949));
    const std::string after = dir.Read("ControllerLayouts.ini").value_or("");
    EXPECT_EQ(after.find(kKoreanCp949), std::string::npos) << after;
    EXPECT_NE(after.find("[ascii]"), std::string::npos);
}

} // namespace
