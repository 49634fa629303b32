/*
 * Exercises the controller settings layer end to end: board-dependent button numbering, file paths
 * under the pcfg directory, reading an INI file into ControllerSettings, saving settings back in a
 * fixed key order, and loading that falls back to a per-board defaults file. Most tests build
 * files in a TempDir, save or load through the public functions, then compare either the parsed
 * ControllerSettings or the file text. Settings hold display names such as "1" or "Joy 1 Up" while
 * files hold codes such as k02 or j1up, so round trips check that conversion both ways. Load and
 * save are given a RecordingMessageService whose messages list some tests inspect.
 */
#include "controller/ControllerSettings.h"

#include "ControllerTestData.h"
#include "app/IniFile.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"
#include "support/Text.h"

#include <gtest/gtest.h>

namespace {

// Opens an existing INI file and parses it for the given board; dir is the program directory,
// which supplies the default error log path when the file has no output key. EXPECT is used
// because a gtest ASSERT cannot appear in a function that returns a value.
ControllerSettings ReadFile(const std::string& path, std::string_view board, const std::string& dir) {
    CIniFile ini;
    EXPECT_TRUE(ini.Open(path, false, false, true, false)) << path;
    return ReadControllerSettings(ini, board, dir);
}

// Button numbering depends on the exact board string: S11 and S12 number five buttons from 9, KN1
// two and RZ three from 1, and anything else, including the empty string and lowercase "s11",
// falls back to six buttons from 1. SlotOfNumber maps a button number to a 1-based slot and
// returns 0 outside first..first+count-1; for S11, 9 gives slot 1 while 8 and 14 give 0.
TEST(ButtonLayout, FollowsTheBoardType) {
    struct Case {
        const char* board;
        int first, count;
        const char* lastKey;
    } cases[] = {{"S11", 9, 5, "btn13"}, {"S12", 9, 5, "btn13"}, {"KN1", 1, 2, "btn2"},
                 {"RZ", 1, 3, "btn3"},   {"ZN1", 1, 6, "btn6"},  {"TPS", 1, 6, "btn6"},
                 {"", 1, 6, "btn6"},     {"s11", 1, 6, "btn6"}};
    for (const auto& c : cases) {
        ButtonLayout l = ButtonLayout::ForBoard(c.board);
        EXPECT_EQ(l.first, c.first) << c.board;
        EXPECT_EQ(l.count, c.count) << c.board;
        // Key takes a 1-based slot, so Key(count) names the last button: slot 5 on S11 is 9 + 5 -
        // 1 = 13, giving btn13.
        EXPECT_EQ(l.Key(l.count), c.lastKey) << c.board;
        EXPECT_EQ(l.SlotOfNumber(c.first), 1);
        EXPECT_EQ(l.SlotOfNumber(c.first + c.count), 0);
        EXPECT_EQ(l.SlotOfNumber(c.first - 1), 0);
    }
}

// Config files live at <dir>pcfg/<name>cp.cfg and defaults at <dir>pcfg/default<board>cp.cfg, with
// the directory string joined as given, trailing slash included. A name that is empty, is "..", or
// holds a slash, backslash or newline yields an empty path instead, and the board name in the
// defaults path is held to the same rule.
TEST(ControllerFiles, PathsJoinTheNameAndRefuseNamesLeavingTheDirectory) {
    EXPECT_EQ(ControllerFilePath("/p/", "abc"), "/p/pcfg/abccp.cfg");
    EXPECT_EQ(ControllerDefaultsFilePath("/p/", "S11"), "/p/pcfg/defaultS11cp.cfg");
    EXPECT_EQ(ControllerPluginPath("/p/"), "/p/pcfg/controller.kvo");
    EXPECT_EQ(DefaultControllerErrorLog("/p/"), "/p/ControllerError.log");
    for (const char* bad : {"", "..", "a/b", "a\\b", "x\ny"})
        EXPECT_EQ(ControllerFilePath("/p/", bad), "") << bad;
    EXPECT_EQ(ControllerDefaultsFilePath("/p/", "../x"), "");
}

// CheckControllerFiles reports the config file and the controller.kvo plugin separately, and Both
// is true only when both exist.
TEST(ControllerFiles, LaunchCheckSeesEachFile) {
    TempDir dir;
    EXPECT_FALSE(CheckControllerFiles(dir.Path(), "abc").configFile);
    dir.Write("pcfg/abccp.cfg", "");
    auto present = CheckControllerFiles(dir.Path(), "abc");
    EXPECT_TRUE(present.configFile);
    EXPECT_FALSE(present.plugin);
    EXPECT_FALSE(present.Both());
    dir.Write("pcfg/controller.kvo", "");
    EXPECT_TRUE(CheckControllerFiles(dir.Path(), "abc").Both());
    // The ".." name is refused even though "../pcfg/abc" would lead back to the file just written.
    EXPECT_FALSE(CheckControllerFiles(dir.Path(), "../pcfg/abc").configFile);
}

// One board to round-trip: name labels the instance, board picks the layout, and buttons is how
// many button slots SampleSettings fills.
struct RoundTrip {
    const char* name;
    const char* board;
    int buttons;
};

class ControllerRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Saving then loading must reproduce every field. Extra combos go into each still-empty index with
// i % 3 == 1 (1, 7, 10, ...; 4 already holds one), and player 2 gets combo keys in every slot
// except the first and last, so both sparse and dense tables pass through the file.
TEST_P(ControllerRoundTrip, EveryFieldComesBack) {
    TempDir dir;
    RecordingMessageService messages;
    ControllerGame game{"abc", "A Game", GetParam().board};
    ControllerSettings s = SampleSettings(GetParam().buttons);
    for (int i = 0; i < kComboCount; ++i)
        if (s.combos[static_cast<size_t>(i)].Empty() && i % 3 == 1)
            s.combos[static_cast<size_t>(i)] = {"u,d" + std::to_string(i), "move " + std::to_string(i)};
    for (int k = 1; k < kComboKeySlots - 1; ++k)
        s.players[1].comboKeys[static_cast<size_t>(k)] = "Joy 2 Button " + std::to_string(k);
    // Saving into a fresh directory must succeed; loading then finds the game's own file, so
    // fromDefaults is false and no message is expected.
    ASSERT_TRUE(SaveControllerSettings(dir.Path(), game, s));
    ControllerLoadResult loaded = LoadControllerSettings(dir.Path(), game);
    ASSERT_EQ(loaded.status, ControllerLoadStatus::Loaded);
    EXPECT_FALSE(loaded.fromDefaults);
    EXPECT_EQ(loaded.path, dir / "pcfg/abccp.cfg");
    EXPECT_EQ(loaded.settings, s);
    EXPECT_TRUE(messages.messages.empty());
}

// The Other case runs the TPS board, which takes the fallback six-button layout; the lambda names
// each instance after its name field.
INSTANTIATE_TEST_SUITE_P(Boards, ControllerRoundTrip,
                         ::testing::Values(RoundTrip{"S11", "S11", 5}, RoundTrip{"S12", "S12", 5},
                                           RoundTrip{"ZN1", "ZN1", 6}, RoundTrip{"KN1", "KN1", 2},
                                           RoundTrip{"RZ", "RZ", 3}, RoundTrip{"Other", "TPS", 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new file is written in a fixed order: [general], [all], [combos], [player1], [player2]. Combos
// are numbered from 1 and only non-empty ones are written, as keys;description, so combos[0], [4]
// and [31] become 1, 5 and 32. Button keys follow the board numbering, btn9..btn13 on S11.
TEST(ControllerFiles, NewFileIsWrittenInSectionAndKeyOrder) {
    TempDir dir;
    ASSERT_TRUE(SaveControllerSettings(dir.Path(), {"sfex", "", "S11"}, SampleSettings(5)));
    // Display names are stored as codes: "1" becomes k02, "Return" k1c, "Joy 1 Up" j1up, F3 k3d,
    // and "Null" in combo slot 16 is written as k0. Autofire lists the button numbers of its set
    // slots (slots 0 and 2 give b9b11) or "all" when every slot is set. Unassigned player 2
    // controls still get empty keys, but its unassigned combo keys get none, and the output path
    // is quoted.
    EXPECT_EQ(*dir.Read("pcfg/sfexcp.cfg"), Crlf("[general]\n"
                                                 "noerror=0\n"
                                                 "output=\"/var/log/kivo err.log\"\n"
                                                 "[all]\n"
                                                 "test=k3d\n"
                                                 "services=k3c\n"
                                                 "[combos]\n"
                                                 "1=d,,dr,,rb3;hadoken from left\n"
                                                 "5=b1b2b3;\n"
                                                 "32=;only desc\n"
                                                 "[player1]\n"
                                                 "useMM=1\n"
                                                 "coin=k02\n"
                                                 "start=k06\n"
                                                 "up=j1up\n"
                                                 "down=j1down\n"
                                                 "right=j1right\n"
                                                 "left=j1left\n"
                                                 "btn9=j1b1\n"
                                                 "btn10=j1b2\n"
                                                 "btn11=j1b3\n"
                                                 "btn12=j1b4\n"
                                                 "btn13=j1b5\n"
                                                 "autofire=b9b11\n"
                                                 "c1=k1c\n"
                                                 "c16=k0\n"
                                                 "[player2]\n"
                                                 "useMM=0\n"
                                                 "coin=k03\n"
                                                 "start=\n"
                                                 "up=\n"
                                                 "down=\n"
                                                 "right=\n"
                                                 "left=\n"
                                                 "btn9=k1e\n"
                                                 "btn10=\n"
                                                 "btn11=\n"
                                                 "btn12=\n"
                                                 "btn13=\n"
                                                 "autofire=all\n"));
}

// Saving over an existing file edits it in place: unknown sections and keys ([extra], foo) and
// existing keys keep their positions, keys the file lacks are appended to their section, and
// sections it lacks ([all], [player2]) are added at the end. Cleared combos, combo keys and
// autofire are removed rather than written empty, which is why combo 3, c3 and autofire vanish
// while c4 stays above useMM.
TEST(ControllerFiles, SaveKeepsOtherLinesQuotesOutputAndDropsClearedKeysAndCombos) {
    TempDir dir;
    dir.Write("pcfg/abccp.cfg", "[general]\nnoerror=1\noutput=C:\\logs\\c.log\n[extra]\nfoo=bar\n"
                                "[combos]\n3=old;x\n[player1]\nautofire=b1\nc3=k10\nc4=k11\n");
    // Reading first: the unquoted Windows path is taken as is, c3=k10 becomes "Q" in slot 2, and
    // autofire=b1 sets slot 0 because KN1 numbers buttons from 1.
    ControllerSettings s = ReadFile(dir / "pcfg/abccp.cfg", "KN1", dir.Path());
    EXPECT_EQ(s.errorLogPath, "C:\\logs\\c.log");
    EXPECT_EQ(s.players[0].comboKeys[2], "Q");
    EXPECT_TRUE(s.players[0].autofire[0]);
    s.players[0].autofire[0] = false;
    s.players[0].comboKeys[2] = std::string(kNotAssigned);
    EXPECT_EQ(s.combos[2], (Combo{"old", "x"}));
    s.combos[2] = {};
    ASSERT_TRUE(SaveControllerSettings(dir.Path(), {"abc", "", "KN1"}, s));
    // The output value gains quotes on save even without a space, [combos] survives as an empty
    // section once its only entry is cleared, and KN1 writes only btn1 and btn2.
    EXPECT_EQ(*dir.Read("pcfg/abccp.cfg"), Crlf("[general]\n"
                                                "noerror=1\n"
                                                "output=\"C:\\logs\\c.log\"\n"
                                                "[extra]\n"
                                                "foo=bar\n"
                                                "[combos]\n"
                                                "[player1]\n"
                                                "c4=k11\n"
                                                "useMM=0\n"
                                                "coin=\n"
                                                "start=\n"
                                                "up=\n"
                                                "down=\n"
                                                "right=\n"
                                                "left=\n"
                                                "btn1=\n"
                                                "btn2=\n"
                                                "[all]\n"
                                                "test=\n"
                                                "services=\n"
                                                "[player2]\n"
                                                "useMM=0\n"
                                                "coin=\n"
                                                "start=\n"
                                                "up=\n"
                                                "down=\n"
                                                "right=\n"
                                                "left=\n"
                                                "btn1=\n"
                                                "btn2=\n"));
}

// One autofire value read under one board; flags is the expected slot array, zero-filled past the
// listed entries.
struct AutofireCase {
    const char* board;
    const char* value;
    std::array<bool, 6> flags;
};

class AutofireReading : public ::testing::TestWithParam<AutofireCase> {};

// Only player 2's section has an autofire key, so player 1 must stay all false, and player 2 gets
// only the slots the board's numbering maps to.
TEST_P(AutofireReading, SetsOnlyTheBoardsSlots) {
    TempDir dir;
    std::string path =
        dir.Write("pcfg/xcp.cfg", std::string("[player2]\nautofire=") + GetParam().value + "\n");
    ControllerSettings s = ReadFile(path, GetParam().board, dir.Path());
    EXPECT_EQ(s.players[1].autofire, GetParam().flags);
    EXPECT_EQ(s.players[0].autofire, (std::array<bool, 6>{}));
}

// "All" and "all" both set every slot while "ALL" sets none. Otherwise a b-prefixed number sets a
// slot only inside the board's range: on S11 b1 is ignored and b13 sets slot 4; on ZN1 b0, b7, an
// overflowing number and a trailing bare b set nothing; in "bb3xb-1b2" the 3 before x counts, -1
// is dropped and b2 sets slot 1; on KN1 b3 is out of range.
INSTANTIATE_TEST_SUITE_P(Values, AutofireReading,
                         ::testing::Values(AutofireCase{"S11", "All", {true, true, true, true, true, true}},
                                           AutofireCase{"ZN1", "all", {true, true, true, true, true, true}},
                                           AutofireCase{"ZN1", "ALL", {}},
                                           AutofireCase{"S11", "b9b11", {true, false, true}},
                                           AutofireCase{"S11", "b1b13", {false, false, false, false, true}},
                                           AutofireCase{"ZN1", "b0b7b99999999999b", {}},
                                           AutofireCase{"ZN1", "bb3xb-1b2", {false, true, true}},
                                           AutofireCase{"KN1", "b3b2", {false, true}},
                                           AutofireCase{"ZN1", "", {}}),
                         [](const auto& info) {
                             // Names each instance from board and value through CaseName, since
                             // values such as "" or "bb3xb-1b2" cannot be gtest names as they
                             // stand.
                             const auto& c = info.param;
                             return CaseName(c.board, c.value);
                         });

// Keys the file lacks read as defaults: noerror 1, the error log in the program directory, and
// unassigned controls for all of player 2. A code with no display name (k54) or that cannot be
// read as a code (jx) gives unassigned, and a combo with no semicolon uses its whole text as both
// keys and description.
TEST(ControllerFiles, MissingKeysReadAsDefaults) {
    TempDir dir;
    std::string path = dir.Write("pcfg/xcp.cfg", "[player1]\ncoin=k54\nup=jx\n[combos]\n3=no semicolon\n");
    ControllerSettings s = ReadFile(path, "ZN1", dir.Path());
    EXPECT_EQ(s.noError, 1);
    EXPECT_EQ(s.errorLogPath, dir / "ControllerError.log");
    EXPECT_EQ(s.players[0].coin, kNotAssigned);
    EXPECT_EQ(s.players[0].up, kNotAssigned);
    EXPECT_EQ(s.combos[2], (Combo{"no semicolon", "no semicolon"}));
    EXPECT_EQ(s.players[1].useMM, 0);
    EXPECT_EQ(s.players[1].buttons[5], kNotAssigned);
}

// WriteDefaultControllerFile writes [all], then [general] with noerror=1 and an unquoted log path,
// then both players with coin, start, the directions in right, left, down, up order, useMM=0 and
// one btn line per board button. S12 and ZN2 get no button lines, though ButtonLayout gives S12
// five buttons.
TEST(ControllerFiles, DefaultsFileForEachBoard) {
    TempDir dir;
    const std::string head =
        "[all]\ntest=k3d\nservices=k3c\n[general]\nnoerror=1\noutput=" + dir.Path() + "ControllerError.log\n";
    // Builds one expected player section; button i is valued j<p>b<i> but keyed by its board
    // number first + i - 1, so S11 writes btn9=j1b1 up to btn13=j1b5.
    auto player = [](int p, const char* coin, const char* start, int first, int count) {
        std::string j = "j" + std::to_string(p);
        std::string s = "[player" + std::to_string(p) + "]\ncoin=" + coin + "\nstart=" + start +
                        "\nright=" + j + "right\nleft=" + j + "left\ndown=" + j + "down\nup=" + j +
                        "up\nuseMM=0\n";
        for (int i = 1; i <= count; ++i)
            s += "btn" + std::to_string(first + i - 1) + "=" + j + "b" + std::to_string(i) + "\n";
        return s;
    };
    struct Case {
        const char* board;
        int first, count;
    } cases[] = {{"S11", 9, 5}, {"ZN1", 1, 6}, {"KN1", 1, 2}, {"RZ", 1, 3}, {"S12", 0, 0}, {"ZN2", 0, 0}};
    for (const auto& c : cases) {
        // The target path is passed explicitly, so these files go straight into dir rather than
        // under pcfg.
        std::string path = dir / (std::string("default") + c.board + "cp.cfg");
        ASSERT_TRUE(WriteDefaultControllerFile(dir.Path(), c.board, path));
        EXPECT_EQ(*TempDir::ReadFile(path), Crlf(head + player(1, "k02", "k06", c.first, c.count) +
                                                 player(2, "k03", "k04", c.first, c.count)))
            << c.board;
    }
}

// An empty set name stops before any file work: NoGame status, exactly one information message,
// and no pcfg directory.
TEST(ControllerOpening, NoGameSelected) {
    TempDir dir;
    RecordingMessageService messages;
    auto r = LoadControllerSettings(dir.Path(), {"", "", "ZN1"});
    EXPECT_EQ(r.status, ControllerLoadStatus::NoGame);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "No game selected");
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Information);
    EXPECT_FALSE(dir.Exists("pcfg"));
}

// With neither the game's file nor a defaults file, the board's defaults file is created and read,
// one message says so, and the game's own file is still not written. Codes map back to names: k3d
// to F3, k3c to F2, k02 to "1", k04 to "3", j2right to "Joy 2 Right", and the S12 defaults hold no
// buttons.
TEST(ControllerOpening, NewGameOnS12ShowsDefaultsWithUnassignedButtons) {
    TempDir dir;
    RecordingMessageService messages;
    auto r = LoadControllerSettings(dir.Path(), {"tekken", "Tekken", "S12"});
    ASSERT_EQ(r.status, ControllerLoadStatus::Loaded);
    EXPECT_TRUE(r.fromDefaults);
    EXPECT_EQ(r.path, dir / "pcfg/defaultS12cp.cfg");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"creating file based defaults"});
    EXPECT_TRUE(dir.Exists("pcfg/defaultS12cp.cfg"));
    EXPECT_FALSE(dir.Exists("pcfg/tekkencp.cfg"));
    EXPECT_EQ(r.settings.test, "F3");
    EXPECT_EQ(r.settings.services, "F2");
    EXPECT_EQ(r.settings.players[0].coin, "1");
    EXPECT_EQ(r.settings.players[1].start, "3");
    EXPECT_EQ(r.settings.players[1].right, "Joy 2 Right");
    for (const auto& b : r.settings.players[0].buttons)
        EXPECT_EQ(b, kNotAssigned);
    EXPECT_EQ(r.settings.errorLogPath, dir / "ControllerError.log");
}

// An existing defaults file is read as it stands and left byte for byte unchanged, even though it
// lacks most keys; btn6=k39 reads as "Space" and the missing test key as unassigned. One message
// is still expected.
TEST(ControllerOpening, ExistingDefaultsFileIsReadNotRewritten) {
    TempDir dir;
    RecordingMessageService messages;
    dir.Write("pcfg/defaultZN1cp.cfg", "[player1]\nbtn6=k39\n");
    auto r = LoadControllerSettings(dir.Path(), {"sfex", "", "ZN1"});
    ASSERT_EQ(r.status, ControllerLoadStatus::Loaded);
    EXPECT_TRUE(r.fromDefaults);
    EXPECT_EQ(r.settings.players[0].buttons[5], "Space");
    EXPECT_EQ(r.settings.test, kNotAssigned);
    EXPECT_EQ(*dir.Read("pcfg/defaultZN1cp.cfg"), "[player1]\nbtn6=k39\n");
    EXPECT_EQ(messages.messages.size(), 1u);
}

// A plain file named pcfg makes the directory unusable: loading gives Unavailable, saving fails,
// and the file's content is left alone.
TEST(ControllerOpening, UnusableDirectoryEndsWithoutSettings) {
    TempDir dir;
    RecordingMessageService messages;
    dir.Write("pcfg", "not a directory");
    auto r = LoadControllerSettings(dir.Path(), {"sfex", "", "ZN1"});
    EXPECT_EQ(r.status, ControllerLoadStatus::Unavailable);
    EXPECT_FALSE(SaveControllerSettings(dir.Path(), {"sfex", "", "ZN1"}, ControllerSettings{}));
    EXPECT_EQ(*dir.Read("pcfg"), "not a directory");
}

// A set name that would leave pcfg is refused by load and save alike, and neither creates pcfg nor
// anything outside it.
TEST(ControllerOpening, UnsafeSetNameIsRefused) {
    TempDir dir;
    RecordingMessageService messages;
    EXPECT_EQ(LoadControllerSettings(dir.Path(), {"../x", "", "ZN1"}).status,
              ControllerLoadStatus::Unavailable);
    EXPECT_FALSE(SaveControllerSettings(dir.Path(), {"../x", "", "ZN1"}, ControllerSettings{}));
    EXPECT_FALSE(dir.Exists("x"));
    EXPECT_FALSE(dir.Exists("pcfg"));
}

// WriteGameCombosSeeded stores a combo table for a game. When the game's file is missing or empty
// it is seeded from the board defaults file, so the result reads back as the defaults with the new
// combo table; when the file has content, its existing keys, even unknown ones like mine=1, are
// kept.
TEST(ComboEditorOk, GameWithoutItsOwnFileIsSeededFromTheBoardDefaults) {
    ComboTable combos;
    combos[0] = {"b1b2b3", "three punches"};
    struct Case {
        const char* name;
        const char* own; // nullptr: no file
    } cases[] = {{"missing", nullptr}, {"empty", ""}, {"own", "[player1]\r\ncoin=k05\r\nmine=1\r\n"}};
    for (const Case& c : cases) {
        TempDir dir;
        RecordingMessageService messages;
        // The defaults file carries a recognisable value, btn6=k39, to look for in the seeded
        // file.
        dir.Write("pcfg/defaultZN1cp.cfg", "[player1]\r\nbtn6=k39\r\n");
        if (c.own)
            dir.Write("pcfg/sfexcp.cfg", c.own);
        ASSERT_TRUE(WriteGameCombosSeeded(dir.Path(), {"sfex", "", "ZN1"}, combos)) << c.name;
        ControllerSettings expected;
        // An empty own file is treated like a missing one, so only a file with content takes this
        // branch.
        if (c.own && *c.own) {
            expected = ReadFile(dir / "pcfg/sfexcp.cfg", "ZN1", dir.Path());
            // k05 reads back as "4", showing the game's own coin key survived.
            EXPECT_EQ(expected.players[0].coin, "4") << c.name; // its own keys stay
            EXPECT_NE(dir.Read("pcfg/sfexcp.cfg")->find("mine=1"), std::string::npos);
        } else {
            // What the controller dialog's first save would have written, plus the combos.
            expected = ReadFile(dir / "pcfg/defaultZN1cp.cfg", "ZN1", dir.Path());
            expected.combos = combos;
            EXPECT_EQ(ReadFile(dir / "pcfg/sfexcp.cfg", "ZN1", dir.Path()), expected) << c.name;
            EXPECT_EQ(expected.players[0].buttons[5], "Space");
        }
        // In every case the first combo ends up in the game's file and no message is shown.
        EXPECT_EQ(ReadFile(dir / "pcfg/sfexcp.cfg", "ZN1", dir.Path()).combos[0], combos[0]) << c.name;
        EXPECT_TRUE(messages.messages.empty()) << c.name;
    }
}

} // namespace
