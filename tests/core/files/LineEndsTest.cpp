// Files users bring end their lines in CR LF (Windows), LF (Unix) or a lone CR (old Mac tools and
// some editors). Every reader takes all three to the same sections, keys and values, and a file
// that the program rewrites keeps what the user put in it.

#include "app/IniFile.h"
#include "catalogue/DatFile.h"
#include "catalogue/FastRead.h"
#include "controller/ControllerSettings.h"
#include "emucfg/EmulatorOptions.h"
#include "launch/GameConfig.h"
#include "renderer/LineFile.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"
#include "trainer/TrainerIni.h"
#include "trainer/TrainerTable.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// `lines` joined with the given line end, the last line ended too.
std::string WithLineEnds(std::initializer_list<std::string_view> lines, std::string_view eol) {
    // Every line gets the terminator, the last one too, so {"a", "b"} with "\r" becomes "a\rb\r".
    std::string out;
    for (std::string_view l : lines)
        out.append(l).append(eol);
    return out;
}

// Turns a flag into "1" or "0" so several flags join into one string, e.g. true, false, true gives
// "101".
std::string Yes(bool b) {
    return b ? "1" : "0";
}

// One reader under test: the lines it gets, a lambda that puts them where that reader looks and
// flattens what it parsed into one string, and the string expected for every line end.
struct ReaderCase {
    const char* name;
    std::initializer_list<std::string_view> lines;
    // Puts `text` where the reader looks, reads it and returns what it understood.
    std::function<std::string(TempDir&, const std::string& text)> read;
    const char* expected; // what the reader understands from the file, whatever its line ends
};

const ReaderCase kReaders[] = {
    {"IniStore",
     {"top=0", "[A]", "k=1 ; note", "k=2", "[B]", "x= y", ";comment"},
     [](TempDir& dir, const std::string& text) {
         // The IniStore row expects entries before the first header under a section named by one
         // blank, "; note" kept in the value, the blank in "x= y" kept, and ";comment" read as a
         // key with an empty value.
         CIniFile ini;
         // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a lambda that returns
         // a string.
         EXPECT_TRUE(ini.Open(dir.Write("t.ini", text)));
         std::string out;
         // Joins each entry as "[section]key=value|" in the order given, so the duplicate k=1 and
         // k=2 both show.
         for (const std::string& s : ini.SectionNames())
             for (const auto& [k, v] : ini.SectionEntries(s))
                 out += "[" + s + "]" + k + "=" + v + "|";
         return out;
     },
     "[ ]top=0|[A]k=1 ; note|[A]k=2|[B]x= y|[B];comment=|"},
    {"ControllerFile",
     {"[all]", "test=k3d", "[combos]", "1=d,,dr;hadoken", "[player1]", "coin=k02", "btn2=j1b2",
      "autofire=b1b3"},
     [](TempDir& dir, const std::string& text) {
         dir.Write("pcfg/sfexcp.cfg", text);
         // Collects the messages shown while it lives; their count ends the result and must be 0
         // for every line end.
         RecordingMessageService messages;
         ControllerLoadResult r = LoadControllerSettings(dir.Path(), {"sfex", "SF EX", "ZN1"});
         const PlayerControls& p = r.settings.players[0];
         // Only the test field, the first combo, and the first player's coin, second button and
         // first three autofire flags are compared.
         return r.settings.test + "|" + r.settings.combos[0].text + ";" + r.settings.combos[0].description +
                "|" + p.coin + "|" + p.buttons[1] + "|" + Yes(p.autofire[0]) + Yes(p.autofire[1]) +
                Yes(p.autofire[2]) + "|" + std::to_string(messages.messages.size());
     },
     "F3|d,,dr;hadoken|1|Joy 1 Button 2|101|0"},
    {"TrainerIni",
     {"[Regions]", "streetex=2", "[Street Fighter EX]", "pl1life=1", "time=1"},
     [](TempDir& dir, const std::string& text) {
         dir.Write("trainer.ini", text);
         // The entry for 1 is dereferenced without a check; each cheat value is appended as one
         // digit.
         TrainerValues v = LoadTrainerValues(dir.Path(), *FindTrainerGame(1));
         std::string out = std::to_string(v.region) + "|";
         for (int c : v.cheats)
             out += std::to_string(c);
         return out;
     },
     "2|10001"},
    {"GameConfig",
     {"[Plugins]", "Controller=1", "Renderer=Glide", "Trainer=1", "[Config]", "Specific=1"},
     [](TempDir& dir, const std::string& text) {
         dir.Write("kgcfg/sfex.cfg", text);
         GameConfig c;
         EXPECT_TRUE(ProcessGameConfig(dir.Path(), "sfex", GameConfigMode::Load, c));
         return Yes(c.useController) + c.renderer + Yes(c.trainer) + Yes(c.specific);
     },
     "1Glide11"},
    {"EmulatorOptions",
     {"--roms-directory = ./games ; mine", "--use-sound=no", "--sound-surround-lite-multiplier=7"},
     [](TempDir& dir, const std::string& text) {
         dir.Write("kcfg/defaultkivo.cfg", text);
         EmulatorOptions o;
         // The file is written as defaultkivo.cfg and the set name passed is empty, so this case
         // reads the default options file.
         EXPECT_TRUE(LoadEmulatorOptions(dir.Path(), "", o));
         // "./games" shows that the blanks around '=' and the trailing "; mine" are dropped.
         return o.romsDirectory + "|" + Yes(o.useSound) + "|" + o.soundSurroundLiteMultiplier;
     },
     "./games|0|7"},
    {"RendererLineFile",
     {"XSize = 800", "YSize=600 ; tall", "no equals here"},
     [](TempDir&, const std::string& text) {
         std::string out;
         // ParseLineFile takes text, so no file is written; the expected string drops the line
         // without '=' and the "; tall" comment.
         for (const LineFileEntry& e : ParseLineFile(text))
             out += e.key + "=" + e.value + "|";
         return out;
     },
     "XSize=800|YSize=600|"},
    {"DatFile",
     {"Name=sfex", "Description=Street Fighter EX", "RomInfo=a.bin:12345678", "RomInfo=b.bin:9abcdef0"},
     [](TempDir&, const std::string& text) {
         GameRecord r;
         ParseDatText(text, r);
         // The two RomInfo lines must count as two entries under every line end.
         return r.name + "|" + r.description + "|" + std::to_string(r.romEntries.size());
     },
     "sfex|Street Fighter EX|2"},
    {"IniLookup",
     {"[Renderer]", "Renderer=D3D", "[Config]", "Specific=1"},
     [](TempDir&, const std::string& text) { return IniLookup(text, "Config", "Specific", "0"); },
     "1"},
};

class LineEnds : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(LineEnds, CrLfLfAndLoneCrReadAlike) {
    const ReaderCase& c = GetParam();
    // Each line end gets a fresh TempDir, so no file written for an earlier line end is read
    // again.
    for (std::string_view eol : {"\r\n", "\n", "\r"}) {
        TempDir dir;
        // The streamed label names the line end, since a failure would otherwise print invisible
        // CR characters.
        EXPECT_EQ(c.read(dir, WithLineEnds(c.lines, eol)), c.expected) << "line end "
                                                                       << (eol == "\r"   ? "CR"
                                                                           : eol == "\n" ? "LF"
                                                                                         : "CR LF");
    }
}

// Each row's name becomes the test name suffix, so names in kReaders must be unique and valid
// gtest names.
INSTANTIATE_TEST_SUITE_P(Readers, LineEnds, ::testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.name); });

// Confirming the controller dialog, or selecting a game (which stores kgcfg), rewrites a file that
// was read with lone CRs: every section and assignment of the user is still there afterwards.
TEST(LineEnds, RewrittenLoneCrFilesKeepEveryLine) {
    TempDir dir;
    // The [custom] section and its note are kept only if the save carries over what it does not
    // model.
    const std::string controller =
        WithLineEnds({"[custom]", "note=keep me", "[all]", "services=k3c", "[player2]", "coin=k03"}, "\r");
    dir.Write("pcfg/sfexcp.cfg", controller);
    RecordingMessageService messages;
    ControllerLoadResult r = LoadControllerSettings(dir.Path(), {"sfex", "SF EX", "ZN1"});
    // Stops here unless the CR-only file loaded, so the save writes back settings read from it.
    ASSERT_EQ(r.status, ControllerLoadStatus::Loaded);
    ASSERT_TRUE(SaveControllerSettings(dir.Path(), {"sfex", "SF EX", "ZN1"}, r.settings));
    CIniFile saved;
    ASSERT_TRUE(saved.Open(dir / "pcfg/sfexcp.cfg"));
    // The saved file is read back with CIniFile, apart from the controller loader.
    EXPECT_EQ(saved.GetValue("custom", "note"), "keep me");
    EXPECT_EQ(saved.GetValue("all", "services"), "k3c");
    EXPECT_EQ(saved.GetValue("player2", "coin"), "k03");
    EXPECT_EQ(saved.GetValue("player1", "coin", "-"), "");

    // Reuses the directory for the game config file, again with a user section and lone CRs.
    dir.Write("kgcfg/sfex.cfg", WithLineEnds({"[Mine]", "a=1", "[Plugins]", "Renderer=OpenGL"}, "\r"));
    GameConfig c;
    ASSERT_TRUE(ProcessGameConfig(dir.Path(), "sfex", GameConfigMode::Load, c));
    // One changed field gives the save something new: Trainer=1 must appear beside the user's kept
    // lines.
    c.trainer = true;
    ASSERT_TRUE(ProcessGameConfig(dir.Path(), "sfex", GameConfigMode::Save, c));
    CIniFile kg;
    ASSERT_TRUE(kg.Open(dir / "kgcfg/sfex.cfg"));
    EXPECT_EQ(kg.GetValue("Mine", "a"), "1");
    EXPECT_EQ(kg.GetValue("Plugins", "Renderer"), "OpenGL");
    EXPECT_EQ(kg.GetValue("Plugins", "Trainer"), "1");
}

} // namespace
