/*
 * Verifies the fixed trainer game table through FindTrainerGame. Each parameter row gives a game
 * number's display name, region key, dialog type and cheat keys in order. It also checks that
 * HasCheats holds exactly when the dialog type isn't None, and HasRegion exactly when the region
 * key is non-empty. Numbers outside kTrainerFirstNumber..kTrainerLastNumber return null, and every
 * number inside the range has a row. The last test covers region list positions and reading a game
 * number from list text.
 */
#include "trainer/TrainerTable.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Row {
    int number;
    const char* displayName;
    const char* regionKey;
    TrainerDialogType dialog;
    std::vector<std::string_view> cheats;
};

// The five-key layout shared by many rows, in the order the keys must appear in the table.
const std::vector<std::string_view> kFighter = {"pl1life", "pl2life", "pl1level", "pl2level", "time"};
using T = TrainerDialogType;

class TrainerRows : public ::testing::TestWithParam<Row> {};

TEST_P(TrainerRows, MatchTheTable) {
    const Row& r = GetParam();
    const TrainerGame* g = FindTrainerGame(r.number);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->number, r.number);
    EXPECT_EQ(g->displayName, r.displayName);
    EXPECT_EQ(g->regionKey, r.regionKey);
    EXPECT_EQ(g->dialog, r.dialog);
    // cheatKeys is copied into a vector of string_views so it can be compared with the row's list
    // element by element.
    EXPECT_EQ(std::vector<std::string_view>(g->cheatKeys.begin(), g->cheatKeys.end()), r.cheats);
    EXPECT_EQ(g->HasCheats(), r.dialog != T::None);
    EXPECT_EQ(g->HasRegion(), *r.regionKey != '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Games, TrainerRows,
    ::testing::Values(
        Row{1, "Street Fighter EX", "streetex", T::Type1, kFighter},
        Row{2, "Street Fighter EX", "streetex", T::Type1, kFighter},
        Row{4, "Street Fighter EX Plus", "streetexplus", T::Type1, kFighter},
        Row{6, "Street Fighter EX 2 Plus", "streetex2plus", T::Type1, kFighter},
        Row{9, "Justice Gakuen", "justicegakuen", T::Type1, kFighter},
        Row{10, "Strider Hiryu 2 JAP", "striderjap", T::Type2, {"life", "special", "time"}},
        Row{11, "Strider Hiryu 2 USA", "striderus", T::Type2, {"life", "special", "time"}},
        Row{12, "Kikaioh", "kikaioh", T::Type1, kFighter}, Row{13, "", "", T::None, {}},
        Row{14, "Tetris The Grand Master", "tetris", T::Type8, {}},
        Row{15,
            "Sonic Wings Limited",
            "",
            T::Type3,
            {"pl1life", "pl1special", "pl2life", "pl2special", "pl1indestructable", "pl2indestructable"}},
        Row{16, "", "", T::None, {}}, Row{17, "Psychic Force", "", T::Type5, {"pl1life", "pl2life", "time"}},
        Row{18, "", "", T::None, {}},
        Row{19,
            "Soul Edge Ver A",
            "",
            T::Type4,
            {"pl1life", "pl1level", "pl2life", "pl2level", "playerselecttime", "time"}},
        Row{22, "Tekken II", "", T::Type5, {"pl1life", "pl2life", "time"}}, Row{23, "", "", T::None, {}},
        Row{24, "Xevious 3D", "", T::Type6, {"pl1life", "pl2life"}}, Row{25, "", "", T::None, {}},
        Row{26, "Kosodate Quiz My Angel 3", "", T::Type7, {"pl1hart", "pl2hart"}}),
    [](const auto& info) {
        const auto& c = info.param;
        return CaseName("Game", c.number);
    });

TEST(TrainerTable, NumbersOutsideTheTable) {
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 doesn't fit in
    // an int before the minus is applied.
    for (int n : {0, -1, 27, 100, -2147483647 - 1})
        EXPECT_EQ(FindTrainerGame(n), nullptr) << n;
    // Every number in the range must have a row, including rows with an empty name and no dialog.
    for (int n = kTrainerFirstNumber; n <= kTrainerLastNumber; ++n)
        EXPECT_EQ(FindTrainerGame(n)->number, n);
}

TEST(TrainerTable, RegionPositionsAndListTexts) {
    EXPECT_EQ(TrainerRegionListIndex(0), 0);
    EXPECT_EQ(TrainerRegionListIndex(3), 3);
    // Regions 0 through 3 map to the same list position; any other value gives -1, meaning there
    // is no entry to select.
    EXPECT_EQ(TrainerRegionListIndex(4), -1);
    EXPECT_EQ(TrainerRegionListIndex(-1), -1);
    EXPECT_EQ(TrainerNumberFromListText(" 7"), 7);
    EXPECT_EQ(TrainerNumberFromListText("26"), 26);
    // As these cases show, at most two characters are read, so "123" gives 12. An empty text gives
    // 0, and a leading blank or minus sign is accepted.
    EXPECT_EQ(TrainerNumberFromListText("123"), 12);
    EXPECT_EQ(TrainerNumberFromListText(""), 0);
    EXPECT_EQ(TrainerNumberFromListText("-5"), -5);
}

} // namespace
