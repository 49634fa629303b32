/*
 * Tests the game list model. It covers cell texts for the number, status and info columns, the
 * status images, and the filter deciding which statuses show when only available games are wanted.
 * It checks sorting of a column by its shown text, byte by byte and stable, in both directions. It
 * also checks how a row is picked again after a reload, and that GameRowCollector turns
 * GameRecords into rows.
 */
#include "catalogue/GameRows.h"

#include <gtest/gtest.h>

namespace {

// The set name is derived from the number, e.g. 3 gives "set3", so a test can name rows by either
// column.
GameRow Row(int number, std::string description = "", RomStatus status = RomStatus::Complete,
            std::string info = "") {
    GameRow r;
    r.gameNumber = number;
    r.description = std::move(description);
    r.name = "set" + std::to_string(number);
    r.status = status;
    r.infoText = std::move(info);
    return r;
}

// Collects the shown text of one column for every row, in the rows' current order.
std::vector<std::string> Column(const std::vector<GameRow>& rows, int column) {
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back(CellText(r, column));
    return out;
}

TEST(GameRows, CellTexts) {
    // Numbers are padded to a width of two: 7 becomes " 7", while 100 and -1 are already two or
    // more characters and stay as they are.
    EXPECT_EQ(GameNumberText(7), " 7");
    EXPECT_EQ(GameNumberText(0), " 0");
    EXPECT_EQ(GameNumberText(10), "10");
    EXPECT_EQ(GameNumberText(-1), "-1");
    EXPECT_EQ(GameNumberText(100), "100");
    struct {
        RomStatus status;
        const char* text;
        int image;
        bool available;
    } cases[] = {{RomStatus::MissingNoBios, "No ROM found", 1, false},
                 {RomStatus::CompleteNoBios, "정상", 3, true},
                 {RomStatus::Complete, "정상", 2, true},
                 {RomStatus::MissingBiosOk, "No Rom Found", 1, false}};
    for (const auto& c : cases) {
        EXPECT_STREQ(StatusText(c.status), c.text);
        EXPECT_EQ(StatusImage(c.status), c.image);
        EXPECT_EQ(ShowsInList(c.status, true), c.available);
        EXPECT_TRUE(ShowsInList(c.status, false));
    }
    GameRow r = Row(3, "Desc", RomStatus::Complete, "");
    r.system = "S11";
    // The columns run number, description, set name, status, info, system. An empty info text
    // shows a fixed placeholder.
    std::vector<std::string> expected = {" 3", "Desc", "set3", "정상", "추가 정보 없음", "S11"};
    for (int c = 0; c < kGameColumnCount; ++c)
        EXPECT_EQ(CellText(r, c), expected[static_cast<size_t>(c)]);
    // Info text that is not empty is shown as it is, trailing newline included.
    EXPECT_EQ(CellText(Row(1, "", RomStatus::Complete, "a Not Found\n"), 4), "a Not Found\n");
}

TEST(GameRows, NumbersSortByTheirText) {
    // Sorting goes by the padded text, not the value. " 1" and " 2" lead because a space is below
    // any digit. "10" precedes "100" as its prefix, and "100" precedes "11" because '0' < '1' at
    // the second byte. Descending is the exact reverse.
    std::vector<GameRow> rows = {Row(71), Row(2), Row(100), Row(10), Row(1), Row(11)};
    ASSERT_TRUE(SortGameRows(rows, 0, true));
    EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{" 1", " 2", "10", "100", "11", "71"}));
    ASSERT_TRUE(SortGameRows(rows, 0, false));
    EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{"71", "11", "100", "10", " 2", " 1"}));
}

TEST(GameRows, TextsCompareByteWiseWithCaseAndTheSortIsStable) {
    // The ascending order is "", "B", "B", "a", "b", then the row whose bytes are above 0x7F.
    // Uppercase 0x42 sorts before lowercase 0x61, and high bytes sort last, so bytes compare
    // unsigned. Rows 2 and 5 stay in input order both ways, so descending keeps ties in place
    // rather than reversing them.
    std::vector<GameRow> rows = {Row(1, "b"), Row(2, "B"), Row(3, "\xea\xb0\x80"),
                                 Row(4, "a"), Row(5, "B"), Row(6, "")};
    ASSERT_TRUE(SortGameRows(rows, 1, true));
    EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{" 6", " 2", " 5", " 4", " 1", " 3"}));
    ASSERT_TRUE(SortGameRows(rows, 1, false));
    EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{" 3", " 1", " 4", " 2", " 5", " 6"}));
}

TEST(GameRows, StatusAndInfoColumnsSortByTheirShownText) {
    std::vector<GameRow> rows = {Row(1, "", RomStatus::Complete), Row(2, "", RomStatus::MissingNoBios, "z"),
                                 Row(3, "", RomStatus::MissingBiosOk, "a")};
    ASSERT_TRUE(SortGameRows(rows, 3, true)); // "No ROM found" < "No Rom Found" < "정상"
    EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{" 2", " 3", " 1"}));
    ASSERT_TRUE(SortGameRows(rows, 4, true)); // "a" < "z" < "추가 정보 없음"
    EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{" 3", " 2", " 1"}));
}

// Columns -1, 6 and 9 are all out of range, since six columns are numbered 0 to 5. Both sort
// functions then report it and leave the rows untouched.
TEST(GameRows, AColumnOutOfRangeLeavesTheOrder) {
    std::vector<GameRow> rows = {Row(2), Row(1)};
    EXPECT_FALSE(SortGameRows(rows, 9, true));
    EXPECT_FALSE(SortGameRows(rows, -1, true));
    EXPECT_TRUE(GameRowSortOrder(rows, 6, true).empty());
    EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{" 2", " 1"}));
    std::vector<GameRow> none;
    // An empty list with a valid column still counts as sorted.
    EXPECT_TRUE(SortGameRows(none, 0, true));
}

// A matching set name wins over the index ("set3" gives 2 despite index 0). Without a match, the
// index is used only when it lies inside the rows; otherwise the result is -1.
TEST(GameRows, ReselectionPrefersTheSetNameThenTheIndex) {
    std::vector<GameRow> rows = {Row(1), Row(2), Row(3)}; // set1, set2, set3
    EXPECT_EQ(FindRowToReselect(rows, "set3", 0), 2);
    EXPECT_EQ(FindRowToReselect(rows, "gone", 1), 1);
    EXPECT_EQ(FindRowToReselect(rows, "gone", 3), -1);
    EXPECT_EQ(FindRowToReselect(rows, "", -1), -1);
    rows[0].name.clear(); // an unreadable dat's row does not catch a missing selection
    EXPECT_EQ(FindRowToReselect(rows, "", -1), -1);
    EXPECT_EQ(FindRowToReselect({}, "set1", 0), -1);
}

// Runs once with the availability filter and once without. The filter drops only the MissingBiosOk
// game.
TEST(GameRows, TheCollectorPutsTheLastGameFirstAndFilters) {
    // One record is reused and changed between AddGame calls, so the collector must take the
    // values at each call.
    GameRecord r;
    for (bool available : {false, true}) {
        GameRowCollector c(available);
        c.BeginLoad(3);
        r.name = "first";
        r.status = RomStatus::Complete;
        c.AddGame(r);
        r.name = "missing";
        r.status = RomStatus::MissingBiosOk;
        c.AddGame(r);
        r.name = "last";
        r.status = RomStatus::CompleteNoBios;
        c.AddGame(r);
        std::vector<GameRow> rows = c.TakeRows();
        // The expected order is the reverse of the order the games were added.
        std::vector<std::string> expected = available ? std::vector<std::string>{"last", "first"}
                                                      : std::vector<std::string>{"last", "missing", "first"};
        EXPECT_EQ(Column(rows, 2), expected);
        // TakeRows hands over the rows and leaves the collector empty.
        EXPECT_TRUE(c.TakeRows().empty());
    }
}

} // namespace
