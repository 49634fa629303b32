/*
 * Checks the Glide key table from three sides. The rows tie a position to its name and hex code
 * and send each through ConvertGlideKey both ways: direction 1 turns a code into the position's
 * decimal text, and direction 2 turns that text back into the code. A pass over the whole table
 * requires each code to be four characters starting with "0x", each name to be non-empty and no
 * code to repeat. Texts matching no row, an unknown direction and positions outside the table all
 * give the empty string.
 */
#include "renderer/GlideKeys.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct KeyRow {
    int position;
    const char* name;
    const char* code;
};

class GlideKeyRows : public ::testing::TestWithParam<KeyRow> {};

TEST_P(GlideKeyRows, PositionNameAndCodeCorrespond) {
    const KeyRow& r = GetParam();
    EXPECT_EQ(GlideKeyName(r.position), r.name);
    EXPECT_EQ(GlideKeyCode(r.position), r.code);
    // Both directions must agree. For the row {36, "A", "0x41"}, "0x41" with direction 1 gives
    // "36", and "36" with direction 2 gives "0x41".
    EXPECT_EQ(ConvertGlideKey(r.code, 1), std::to_string(r.position));
    EXPECT_EQ(ConvertGlideKey(std::to_string(r.position), 2), r.code);
}

// The ends of every block of the list, where a miscount would shift every later key.
INSTANTIATE_TEST_SUITE_P(
    Table, GlideKeyRows,
    ::testing::Values(KeyRow{0, "BackSpace", "0x08"}, KeyRow{2, "Clear", "0x0c"}, KeyRow{3, "Return", "0x0d"},
                      KeyRow{9, "Escape", "0x1B"}, KeyRow{10, "SpaceBar", "0x20"}, KeyRow{13, "End", "0x23"},
                      KeyRow{18, "DownArrow", "0x28"}, KeyRow{19, "Select", "0x29"},
                      KeyRow{23, "Insert", "0x2D"}, KeyRow{25, "도움말", "0x2F"}, KeyRow{26, "0", "0x30"},
                      KeyRow{35, "9", "0x39"}, KeyRow{36, "A", "0x41"}, KeyRow{42, "G", "0x47"},
                      KeyRow{61, "Z", "0x5A"}, KeyRow{62, "LeftWin", "0x5B"}, KeyRow{65, "Sleep", "0x5F"},
                      KeyRow{66, "NUMPAD0", "0x60"}, KeyRow{75, "NUMPAD9", "0x69"},
                      KeyRow{76, "NP_MULTIPLY", "0x6A"}, KeyRow{81, "NP_DIVIDE", "0x6F"},
                      KeyRow{82, "F1", "0x70"}, KeyRow{93, "F12", "0x7B"}, KeyRow{94, "NumLock", "0x90"},
                      KeyRow{95, "ScrollLock", "0x91"}),
    [](const auto& info) {
        const auto& c = info.param;
        return CaseName("At", c.position, c.code);
    });

TEST(GlideKeys, EveryCodeIsDistinctAndWellFormed) {
    std::set<std::string_view> codes;
    for (int i = 0; i < kGlideKeyCount; ++i) {
        std::string_view code = GlideKeyCode(i);
        // ASSERT ends the test at the first code that is not four characters long, so the prefix
        // check below only runs on codes of that length.
        ASSERT_EQ(code.size(), 4u) << i;
        EXPECT_EQ(code.substr(0, 2), "0x") << i;
        EXPECT_FALSE(GlideKeyName(i).empty()) << i;
        codes.insert(code);
    }
    // A repeated code would leave the set smaller than kGlideKeyCount, so equal sizes prove that
    // every code is distinct.
    EXPECT_EQ(codes.size(), static_cast<size_t>(kGlideKeyCount));
}

struct Miss {
    const char* text;
    int direction;
};

class GlideKeyMisses : public ::testing::TestWithParam<Miss> {};

TEST_P(GlideKeyMisses, GiveTheEmptyText) {
    EXPECT_EQ(ConvertGlideKey(GetParam().text, GetParam().direction), "");
}

// Matching is exact, so "0x2d" and "0x0C" miss the table's "0x2D" and "0x0c" because of letter
// case, and a leading blank also misses. Position texts such as "96", "-1", "07" and " 7" miss,
// and so do directions 3 and 0.
INSTANTIATE_TEST_SUITE_P(Texts, GlideKeyMisses,
                         ::testing::Values(Miss{"0x2d", 1}, Miss{"0x0C", 1}, Miss{" 0x2D", 1},
                                           Miss{"0x5E", 1}, Miss{"", 1}, Miss{"96", 2}, Miss{"-1", 2},
                                           Miss{"07", 2}, Miss{" 7", 2}, Miss{"", 2}, Miss{"0x08", 3},
                                           Miss{"0", 0}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return CaseName(c.direction == 1   ? "CodeToName"
                                             : c.direction == 2 ? "NameToCode"
                                                                : "Direction" + std::to_string(c.direction),
                                             c.text);
                         });

TEST(GlideKeys, PositionsOutsideTheTableHaveNoRow) {
    // -2147483647 - 1 spells INT_MIN without a literal too large for int.
    for (int p : {-1, 96, 1000, -2147483647 - 1}) {
        EXPECT_EQ(GlideKeyName(p), "");
        EXPECT_EQ(GlideKeyCode(p), "");
    }
}

} // namespace
