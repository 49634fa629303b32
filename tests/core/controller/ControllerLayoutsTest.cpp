/*
 * Tests ControllerLayouts.ini, where each named section holds a whole controller settings
 * snapshot. It pins the exact keys and order SaveLayout writes, and round trips through LoadLayout
 * for boards of 2 to 6 buttons. It also covers autofire value parsing, defaults for a missing
 * section, case-insensitive deletion, layout name validation and the report when the file cannot
 * be written. SampleSettings from the shared controller test data supplies the settings.
 */
#include "controller/ControllerLayouts.h"

#include "ControllerTestData.h"
#include "app/IniFile.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"
#include "support/Text.h"

#include <gtest/gtest.h>

namespace {

// Sixteen empty combo key lines, "p<p>c1=" to "p<p>c16=", one per slot.
std::string EmptyComboKeys(int p) {
    std::string s;
    for (int k = 1; k <= 16; ++k)
        s += "p" + std::to_string(p) + "c" + std::to_string(k) + "=\n";
    return s;
}

// The expected file, in order: the general keys, then the game combos (only the non-empty ones,
// under 1-based keys 1, 5 and 32). Then come each player's keys: useMM, coin, start, the four
// directions, six button keys (empty ones included), autofire and sixteen combo keys.
TEST(ControllerLayouts, SavedLayoutHoldsEveryKeyInOrderWithSixButtonSlots) {
    TempDir dir;
    CIniFile ini;
    ASSERT_TRUE(OpenControllerLayouts(ini, dir.Path()));
    // A two-button board still writes six button keys per player.
    ControllerSettings s = SampleSettings(2);
    ASSERT_TRUE(SaveLayout(ini, "Fighter", s));
    // Player 1 has combo keys only in slots 1 and 16; slots 2 to 15 are written empty.
    std::string p1c = "p1c1=k1c\n";
    for (int k = 2; k <= 15; ++k)
        p1c += "p1c" + std::to_string(k) + "=\n";
    p1c += "p1c16=k0\n";
    EXPECT_EQ(*dir.Read("ControllerLayouts.ini"), Crlf("[Fighter]\n"
                                                       "noerror=0\n"
                                                       "output=\"/var/log/kivo err.log\"\n"
                                                       "test=k3d\n"
                                                       "services=k3c\n"
                                                       "1=d,,dr,,rb3;hadoken from left\n"
                                                       "5=b1b2b3;\n"
                                                       "32=;only desc\n"
                                                       "p1useMM=1\n"
                                                       "p1coin=k02\n"
                                                       "p1start=k06\n"
                                                       "p1up=j1up\n"
                                                       "p1down=j1down\n"
                                                       "p1right=j1right\n"
                                                       "p1left=j1left\n"
                                                       "p1btn1=j1b1\n"
                                                       "p1btn2=j1b2\n"
                                                       "p1btn3=\n"
                                                       "p1btn4=\n"
                                                       "p1btn5=\n"
                                                       "p1btn6=\n"
                                                       "p1autofire=b1\n" +
                                                       p1c +
                                                       "p2useMM=0\n"
                                                       "p2coin=k03\n"
                                                       "p2start=\n"
                                                       "p2up=\n"
                                                       "p2down=\n"
                                                       "p2right=\n"
                                                       "p2left=\n"
                                                       "p2btn1=k1e\n"
                                                       "p2btn2=\n"
                                                       "p2btn3=\n"
                                                       "p2btn4=\n"
                                                       "p2btn5=\n"
                                                       "p2btn6=\n"
                                                       "p2autofire=all\n" +
                                                       EmptyComboKeys(2)));
}

TEST(ControllerLayouts, RoundTripThroughTheFile) {
    TempDir dir;
    // Each button count saves to its own section, so the four layouts collect in one file.
    for (int buttons : {2, 3, 5, 6}) {
        ControllerSettings s = SampleSettings(buttons);
        // Player 2's autofire on slots 2 and 6 and combo slot 8 are changed, to show that
        // non-default values survive the round trip.
        s.players[1].autofire = {false, true, false, false, false, true};
        s.players[1].comboKeys[7] = "Joy 2 Down";
        {
            // This reader is destroyed before the section is loaded through a fresh one, so the
            // load sees what the file holds.
            CIniFile ini;
            ASSERT_TRUE(OpenControllerLayouts(ini, dir.Path()));
            ASSERT_TRUE(SaveLayout(ini, "L" + std::to_string(buttons), s));
        }
        CIniFile ini;
        ASSERT_TRUE(OpenControllerLayouts(ini, dir.Path()));
        // Loading "l2" finds the section saved as "L2", so section lookup ignores case.
        EXPECT_EQ(LoadLayout(ini, "l" + std::to_string(buttons), dir.Path()), s) << buttons;
    }
    CIniFile ini;
    ASSERT_TRUE(OpenControllerLayouts(ini, dir.Path()));
    // Names come back with their saved spelling, in file order.
    EXPECT_EQ(LayoutNames(ini), (std::vector<std::string>{"L2", "L3", "L5", "L6"}));
}

struct LayoutAutofire {
    const char* value;
    // A shorter initialiser leaves the remaining slots false, so {false, true} sets only slot 2.
    std::array<bool, 6> flags;
};

class LayoutAutofireReading : public ::testing::TestWithParam<LayoutAutofire> {};

// Each case writes only p1autofire into section x and reads player 1's flags back.
TEST_P(LayoutAutofireReading, SetsExactlyTheNamedSlots) {
    TempDir dir;
    dir.Write("ControllerLayouts.ini", std::string("[x]\np1autofire=") + GetParam().value + "\n");
    CIniFile ini;
    ASSERT_TRUE(OpenControllerLayouts(ini, dir.Path()));
    EXPECT_EQ(LoadLayout(ini, "x", dir.Path()).players[0].autofire, GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(Values, LayoutAutofireReading,
                         ::testing::Values(LayoutAutofire{"b2", {false, true}},
                                           LayoutAutofire{"All", {true, true, true, true, true, true}},
                                           LayoutAutofire{"b1b6", {true, false, false, false, false, true}},
                                           LayoutAutofire{"b0b7b9b-2bb", {}}, LayoutAutofire{"", {}},
                                           LayoutAutofire{"b99999999999999999999", {}}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return CaseName(c.value);
                         });

TEST(ControllerLayouts, MissingSectionReadsDefaults) {
    TempDir dir;
    CIniFile ini;
    ASSERT_TRUE(OpenControllerLayouts(ini, dir.Path()));
    // An empty name matches no section, so everything is default except the error log path, which
    // lands in the given directory.
    ControllerSettings s = LoadLayout(ini, "", dir.Path());
    ControllerSettings expected;
    expected.errorLogPath = dir / "ControllerError.log";
    EXPECT_EQ(s, expected);
}

TEST(ControllerLayouts, SavingAgainDropsClearedAutofireAndCombos) {
    TempDir dir;
    CIniFile ini;
    ASSERT_TRUE(OpenControllerLayouts(ini, dir.Path()));
    ControllerSettings s = SampleSettings(6);
    // The second save replaces the section, so the cleared autofire key and combo vanish from the
    // file rather than being written empty.
    ASSERT_TRUE(SaveLayout(ini, "a", s));
    s.players[0].autofire = {};
    s.combos[0] = {};
    ASSERT_TRUE(SaveLayout(ini, "a", s));
    EXPECT_EQ(LoadLayout(ini, "a", dir.Path()), s);
    EXPECT_EQ(dir.Read("ControllerLayouts.ini")->find("p1autofire"), std::string::npos);
}

TEST(ControllerLayouts, DeleteRemovesOnlyThatSection) {
    TempDir dir;
    dir.Write("ControllerLayouts.ini", "[one]\ntest=k3d\n[two]\ntest=k3c\n[three]\ntest=k02\n");
    CIniFile ini;
    ASSERT_TRUE(OpenControllerLayouts(ini, dir.Path()));
    EXPECT_EQ(LayoutNames(ini), (std::vector<std::string>{"one", "two", "three"}));
    // "TWO" deletes section "two", and the other sections stay byte for byte as they were.
    EXPECT_TRUE(DeleteLayout(ini, "TWO"));
    EXPECT_EQ(*dir.Read("ControllerLayouts.ini"), Crlf("[one]\ntest=k3d\n[three]\ntest=k02\n"));
    // An empty name or a layout already deleted returns false.
    EXPECT_FALSE(DeleteLayout(ini, ""));
    EXPECT_FALSE(DeleteLayout(ini, "two"));
    EXPECT_EQ(LayoutNames(ini), (std::vector<std::string>{"one", "three"}));
}

TEST(ControllerLayouts, NamesThatWouldBreakTheFileAreRefused) {
    TempDir dir;
    CIniFile ini;
    ASSERT_TRUE(OpenControllerLayouts(ini, dir.Path()));
    // Blank, whitespace-only, line-breaking and tab-bearing names are refused by both the check
    // and SaveLayout.
    for (const char* bad : {"", " ", "   ", "a\r\nb", "tab\there"}) {
        EXPECT_FALSE(IsValidLayoutName(bad)) << bad;
        EXPECT_FALSE(SaveLayout(ini, bad, SampleSettings(6))) << bad;
    }
    EXPECT_TRUE(LayoutNames(ini).empty());
    // Refused saves leave the file unwritten, even though it was opened.
    EXPECT_FALSE(dir.Exists("ControllerLayouts.ini")); // opened, nothing written
    // Brackets, spaces and non-ASCII names are accepted, and a fresh reader lists them and loads
    // them back.
    for (const char* good : {"[x]", "My layout", "한글"}) {
        EXPECT_TRUE(SaveLayout(ini, good, SampleSettings(6))) << good;
    }
    CIniFile again;
    ASSERT_TRUE(OpenControllerLayouts(again, dir.Path()));
    EXPECT_EQ(LayoutNames(again), (std::vector<std::string>{"[x]", "My layout", "한글"}));
    EXPECT_EQ(LoadLayout(again, "[x]", dir.Path()), SampleSettings(6));
}

TEST(ControllerLayouts, UnwritableFileIsReported) {
    TempDir dir;
    RecordingMessageService messages;
    // Writing a file inside "ControllerLayouts.ini" makes that path a directory, so the layouts
    // file cannot be opened as a file.
    dir.Write("ControllerLayouts.ini/x", "");
    CIniFile ini;
    EXPECT_FALSE(OpenControllerLayouts(ini, dir.Path()));
    ASSERT_EQ(messages.messages.size(), 1u);
    // Exactly one message is recorded, and it names the file.
    EXPECT_NE(messages.messages[0].text.find("ControllerLayouts.ini"), std::string::npos);
}

} // namespace
