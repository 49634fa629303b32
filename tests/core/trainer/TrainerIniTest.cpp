/*
 * Exercises reading and writing trainer.ini and the edit flow built on it. SaveTrainerValues
 * writes a Regions section keyed by the game's region key, then the game's own section with one
 * key per cheat in table order; LoadTrainerValues reads these back. Games that share a section and
 * a region key therefore read each other's values. EditTrainerConfig loads the values, hands them
 * to a dialog callback, and saves only when that callback returns true. Numbers with no table row,
 * and rows with no dialog type, never reach the callback; TempDir gives each test a fresh
 * directory.
 */
#include "trainer/TrainerIni.h"

#include "app/IniFile.h"

#include "support/CaseName.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(TrainerIni, WritesRegionFirstThenTheCheatsInTableOrder) {
    TempDir dir;
    const TrainerGame& sfex = *FindTrainerGame(1);
    ASSERT_TRUE(SaveTrainerValues(dir.Path(), sfex, {3, {1, 0, 1, 0, 1}}));
    // Values are written as 0 or 1 with CRLF line ends, and the region line comes before the
    // game's section.
    EXPECT_EQ(*dir.Read("trainer.ini"),
              "[Regions]\r\nstreetex=3\r\n[Street Fighter EX]\r\npl1life=1\r\npl2life=0\r\n"
              "pl1level=1\r\npl2level=0\r\ntime=1\r\n");
}

TEST(TrainerIni, GamesSharingADisplayNameShareTheirValues) {
    TempDir dir;
    // Games 3 and 4 use the same section and region key, so values saved through one load through
    // the other.
    ASSERT_TRUE(SaveTrainerValues(dir.Path(), *FindTrainerGame(3), {2, {0, 1, 1, 0, 1}}));
    TrainerValues other = LoadTrainerValues(dir.Path(), *FindTrainerGame(4));
    EXPECT_EQ(other.region, 2);
    EXPECT_EQ(other.cheats, (std::vector<int>{0, 1, 1, 0, 1}));
    // A different game keeps its own section and region key.
    TrainerValues ex2 = LoadTrainerValues(dir.Path(), *FindTrainerGame(5));
    EXPECT_EQ(ex2.region, 0);
    // A section that is absent gives zero for every cheat key, sized to the five keys in the
    // table.
    EXPECT_EQ(ex2.cheats, (std::vector<int>(5, 0)));
}

struct RoundTrip {
    int number;
    TrainerValues values;
};

class TrainerRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(TrainerRoundTrip, ReadsBackWhatWasWritten) {
    TempDir dir;
    const TrainerGame& g = *FindTrainerGame(GetParam().number);
    ASSERT_TRUE(SaveTrainerValues(dir.Path(), g, GetParam().values));
    TrainerValues back = LoadTrainerValues(dir.Path(), g);
    EXPECT_EQ(back.cheats, GetParam().values.cheats);
    // A game without a region key stores no region, so it reads back as 0 whatever was saved; the
    // block below checks that the Regions section stays empty.
    EXPECT_EQ(back.region, g.HasRegion() ? GetParam().values.region : 0);
    if (!g.HasRegion()) {
        CIniFile ini;
        ASSERT_TRUE(ini.Open(dir / "trainer.ini"));
        EXPECT_TRUE(ini.SectionEntries("Regions").empty());
    }
}

// The cases cover an empty cheat list (14), a region of 7 that has no list position (12), and
// games without a region key (15, 19, 26).
INSTANTIATE_TEST_SUITE_P(Games, TrainerRoundTrip,
                         ::testing::Values(RoundTrip{10, {1, {1, 1, 0}}}, RoundTrip{14, {3, {}}},
                                           RoundTrip{15, {2, {1, 0, 1, 0, 1, 1}}},
                                           RoundTrip{19, {0, {0, 1, 0, 1, 1, 0}}}, RoundTrip{26, {1, {1, 1}}},
                                           RoundTrip{12, {7, {0, 0, 0, 0, 0}}}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return CaseName("Game", c.number);
                         });

TEST(TrainerIni, ReadsCaseInsensitivelyAndKeepsAnOutOfRangeRegion) {
    TempDir dir;
    // Section and key names match regardless of case, and a trailing ';' comment after a value is
    // ignored. Region 9 is kept even though it has no list position.
    dir.Write("trainer.ini", "[regions]\nSTREETEX=9\n[street fighter ex]\nPL1LIFE=1\ntime=1 ; on\n");
    const TrainerGame& g = *FindTrainerGame(2);
    TrainerValues v = LoadTrainerValues(dir.Path(), g);
    EXPECT_EQ(v.region, 9);
    EXPECT_EQ(TrainerRegionListIndex(v.region), -1);
    EXPECT_EQ(v.cheats, (std::vector<int>{1, 0, 0, 0, 1}));
    // OK without touching the list keeps the stored value.
    ASSERT_TRUE(SaveTrainerValues(dir.Path(), g, v));
    CIniFile ini;
    ASSERT_TRUE(ini.Open(dir / "trainer.ini"));
    EXPECT_EQ(ini.GetRawValue("Regions", "streetex"), "9");
    EXPECT_EQ(ini.GetRawValue("Street Fighter EX", "time"), "1");
}

TEST(TrainerIni, MissingCheatValuesAreWrittenAsZero) {
    TempDir dir;
    // Game 21 has three cheat keys but only one value is given, so the other two are written as 0;
    // no Regions section appears because the game has no region key.
    ASSERT_TRUE(SaveTrainerValues(dir.Path(), *FindTrainerGame(21), {0, {1}}));
    EXPECT_EQ(*dir.Read("trainer.ini"), "[Tekken I]\r\npl1life=1\r\npl2life=0\r\ntime=0\r\n");
}

// ---- the edit of one game -----------------------------------------------------------------------------

TEST(EditTrainerConfig, ConfirmedDialogWritesItsValues) {
    TempDir dir;
    RecordingMessageService messages;
    int runs = 0;
    // The callback gets the game and its loaded values; whatever it changes in v is what gets
    // saved when it returns true.
    bool ok = EditTrainerConfig(dir.Path(), 1, [&](const TrainerGame& g, TrainerValues& v) {
        ++runs;
        EXPECT_EQ(g.displayName, "Street Fighter EX");
        EXPECT_EQ(v.cheats.size(), 5u);
        v.region = 1;
        v.cheats[4] = 1;
        return true;
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(runs, 1);
    TrainerValues seen;
    // Game 2 shares its section and region key with game 1, so it sees what the first call saved;
    // a callback that returns false makes the edit return false.
    EXPECT_TRUE(EditTrainerConfig(dir.Path(), 2, [&](const TrainerGame&, TrainerValues& v) {
                    seen = v;
                    return false;
                }) == false);
    EXPECT_EQ(seen.region, 1);
    EXPECT_EQ(seen.cheats, (std::vector<int>{0, 0, 0, 0, 1}));
    // Neither a confirmed edit nor a cancelled one shows a message.
    EXPECT_TRUE(messages.messages.empty());
}

TEST(EditTrainerConfig, CancelWritesNothing) {
    TempDir dir;
    dir.Write("trainer.ini", "[Regions]\r\nstreetex=2\r\n");
    // The callback changes the region but returns false, so the file stays byte for byte as it was
    // written.
    EXPECT_FALSE(EditTrainerConfig(dir.Path(), 1, [](const TrainerGame&, TrainerValues& v) {
        v.region = 0;
        return false;
    }));
    EXPECT_EQ(*dir.Read("trainer.ini"), "[Regions]\r\nstreetex=2\r\n");
}

TEST(EditTrainerConfig, NumbersWithoutADialog) {
    TempDir dir;
    RecordingMessageService messages;
    int runs = 0;
    // run counts its calls and always returns true, so any call would show up in runs.
    auto run = [&](const TrainerGame&, TrainerValues&) { return ++runs > 0; };
    // Numbers with no table row fail without a message, without calling run, and without creating
    // the file.
    EXPECT_FALSE(EditTrainerConfig(dir.Path(), -1, run));
    EXPECT_FALSE(dir.Exists("trainer.ini"));
    EXPECT_FALSE(EditTrainerConfig(dir.Path(), 0, run));
    EXPECT_FALSE(EditTrainerConfig(dir.Path(), 27, run));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(dir.Exists("trainer.ini")); // opened, nothing written
    // Each of these rows has no dialog type. Each one shows one OK-only message with an empty
    // caption, and each fails without calling run.
    for (int n : {13, 16, 18, 23, 25})
        EXPECT_FALSE(EditTrainerConfig(dir.Path(), n, run)) << n;
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(messages.messages.size(), 5u);
    EXPECT_EQ(messages.messages[0].text, "no cheats man");
    EXPECT_EQ(messages.messages[0].caption, "");
    EXPECT_EQ(messages.messages[0].buttons, MsgButtons::Ok);
    EXPECT_FALSE(dir.Exists("trainer.ini"));
}

TEST(EditTrainerConfig, AChoiceThatCannotBeStoredIsReported) {
    TempDir dir;
    RecordingMessageService messages;
    const std::string missing = dir.Path() + "no/such/dir/";
    // The edit of game 7 is accepted, but the target directory doesn't exist, so saving fails and
    // the message names the full path.
    EXPECT_FALSE(EditTrainerConfig(missing, 7, [](const TrainerGame&, TrainerValues&) { return true; }));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Cannot write " + missing + "trainer.ini");
}

TEST(TrainerIni, TrainerProgramCheck) {
    TempDir dir;
    // Only the program file's name in the directory matters; its contents are irrelevant.
    EXPECT_FALSE(TrainerProgramExists(dir.Path()));
    dir.Write("Kivo 0.9 Trainer.exe", "MZ");
    EXPECT_TRUE(TrainerProgramExists(dir.Path()));
}

} // namespace
