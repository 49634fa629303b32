/*
 * Tests the emulator option files. ApplyEmulatorOptionsText parses key=value lines onto an
 * EmulatorOptions, and FormatEmulatorOptions writes them back as CRLF lines. EmulatorOptionFile
 * and ApplicableOptionFile map a game name to a path under kcfg/. The load, save and ROM-folder
 * lookups act on a temporary program directory while a RecordingMessageService captures what would
 * be shown to the user. Parsing cases start from Unusual(), so a field the text does not set keeps
 * a value no default gives. File cases cover first-run creation of the defaults file, fallbacks,
 * unwritable directories and names that climb out of the directory.
 */
#include "emucfg/EmulatorOptions.h"

#include "support/RecordingMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Exact bytes of the defaults file written on first load: eight CRLF lines, without the
// stack-in-RAM and memory-predict lines that FormatEmulatorOptions adds.
const std::string kDefaultsFile = "--roms-directory=./roms\r\n--use-sound=yes\r\n--sound-filter-enable=no\r\n"
                                  "--sound-filter-cutoff=22050\r\n--sound-surround-lite-enable=no\r\n"
                                  "--sound-surround-lite-multiplier=40\r\n--sound-stereo-exciter=no\r\n"
                                  "--use-slow-geometry=yes\r\n";

// Options far from every default, so a value that is not read shows.
EmulatorOptions Unusual() {
    EmulatorOptions o;
    o.romsDirectory = "/elsewhere";
    o.useSound = false;
    o.soundFilterEnable = true;
    o.soundFilterCutoff = "1";
    o.soundSurroundLiteEnable = true;
    o.soundSurroundLiteMultiplier = "7";
    o.soundStereoExciter = true;
    o.useSlowGeometry = false;
    o.useStackInRamHack = true;
    o.useMemPredict = true;
    return o;
}

// One parsing case: a label, the text to apply and a check run on the options afterwards.
struct ApplyCase {
    const char* what;
    std::string text;
    void (*check)(const EmulatorOptions&);
};

class ApplyTextTest : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyTextTest, ReadsLinesOntoTheOptions) {
    // Starting from Unusual() lets a check tell an option the text left alone from one it set to a
    // default value.
    EmulatorOptions o = Unusual();
    ApplyEmulatorOptionsText(GetParam().text, o);
    GetParam().check(o);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyTextTest,
    ::testing::Values(
        ApplyCase{"trimmed key and value, comment dropped", "   --use-sound   =   yes   ; sound on\r\n",
                  [](const EmulatorOptions& o) { EXPECT_TRUE(o.useSound); }},
        ApplyCase{"only lower-case yes is on",
                  "--use-sound=yes\n--sound-filter-enable=Yes\n--use-mem-predict=1\n",
                  [](const EmulatorOptions& o) {
                      // Only the exact "yes" turns an option on: "Yes" and "1" switch
                      // soundFilterEnable and useMemPredict off, so a present line always
                      // overrides the old value.
                      EXPECT_TRUE(o.useSound);
                      EXPECT_FALSE(o.soundFilterEnable);
                      EXPECT_FALSE(o.useMemPredict);
                  }},
        ApplyCase{"a semicolon cuts the folder, an equals sign stays", "--roms-directory=/a=b;c\n",
                  [](const EmulatorOptions& o) { EXPECT_EQ(o.romsDirectory, "/a=b"); }},
        ApplyCase{"the last line of an option wins",
                  "--sound-filter-cutoff=1000\n--sound-filter-cutoff=2000\n",
                  [](const EmulatorOptions& o) { EXPECT_EQ(o.soundFilterCutoff, "2000"); }},
        ApplyCase{"no multiplier line gives 40, others keep their values", "--use-sound=yes\n",
                  [](const EmulatorOptions& o) {
                      // The surround multiplier is reset when its line is missing, becoming "40"
                      // although Unusual() set "7", while romsDirectory and the stack hack keep
                      // their values.
                      EXPECT_EQ(o.soundSurroundLiteMultiplier, "40");
                      EXPECT_EQ(o.romsDirectory, "/elsewhere");
                      EXPECT_TRUE(o.useStackInRamHack);
                  }},
        ApplyCase{"a multiplier line after others is kept",
                  "--use-sound=no\n--sound-surround-lite-multiplier=12\n",
                  [](const EmulatorOptions& o) { EXPECT_EQ(o.soundSurroundLiteMultiplier, "12"); }},
        ApplyCase{"an empty text changes nothing", "",
                  [](const EmulatorOptions& o) {
                      // With no lines at all even the multiplier keeps "7", so its reset to "40"
                      // happens only when the text holds some line.
                      EXPECT_EQ(o.soundSurroundLiteMultiplier, "7");
                      EXPECT_FALSE(o.useSound);
                  }},
        ApplyCase{"keys are exact and case-sensitive", "--USE-SOUND=yes\nuse-sound=yes\n--use-sound\n",
                  [](const EmulatorOptions& o) { EXPECT_FALSE(o.useSound); }}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Ten CRLF lines in a fixed order, booleans as yes/no and string options as stored; the save tests
// compare files against this output.
TEST(FormatEmulatorOptions, WritesTenLinesInOrder) {
    EXPECT_EQ(FormatEmulatorOptions(Unusual()),
              "--roms-directory=/elsewhere\r\n--use-sound=no\r\n--sound-filter-enable=yes\r\n"
              "--sound-filter-cutoff=1\r\n--sound-surround-lite-enable=yes\r\n"
              "--sound-surround-lite-multiplier=7\r\n--sound-stereo-exciter=yes\r\n--use-slow-geometry=no\r\n"
              "--use-stackinram-hack=yes\r\n--use-mem-predict=yes\r\n");
}

// The game name is joined to "kivo.cfg" with no separator. The empty name and "default" give the
// same file, while "../x" and ".." give an empty path. ApplicableOptionFile falls back to the
// default file when its flag is false.
TEST(EmulatorOptionFile, NamesJoinWithoutSeparator) {
    EXPECT_EQ(EmulatorOptionFile(""), "kcfg/defaultkivo.cfg");
    EXPECT_EQ(EmulatorOptionFile("default"), "kcfg/defaultkivo.cfg");
    EXPECT_EQ(EmulatorOptionFile("streetex"), "kcfg/streetexkivo.cfg");
    EXPECT_EQ(EmulatorOptionFile("../x"), "");
    EXPECT_EQ(EmulatorOptionFile(".."), "");
    EXPECT_EQ(ApplicableOptionFile("streetex", true), "kcfg/streetexkivo.cfg");
    EXPECT_EQ(ApplicableOptionFile("streetex", false), "kcfg/defaultkivo.cfg");
}

// Each test gets a fresh temporary directory and a message recorder; messages shown during the
// test appear in messages.messages.
class EmulatorOptionFilesTest : public ::testing::Test {
protected:
    TempDir dir;
    RecordingMessageService messages;
};

TEST_F(EmulatorOptionFilesTest, FirstLoadCreatesTheDirectoryAndTheDefaultsFile) {
    EmulatorOptions o = Unusual();
    // No kcfg/ exists yet, so the load creates it, writes kDefaultsFile, posts one information
    // message and then reads the new file onto o.
    ASSERT_TRUE(LoadEmulatorOptions(dir.Path(), "", o));
    EXPECT_EQ(*dir.Read("kcfg/defaultkivo.cfg"), kDefaultsFile);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Creating new cfg file based on default ");
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(o.romsDirectory, "./roms");
    EXPECT_TRUE(o.useSound);
    EXPECT_EQ(o.soundSurroundLiteMultiplier, "40");
    // The defaults file has no line for the last two options: they stay as they were.
    EXPECT_TRUE(o.useStackInRamHack);
    EXPECT_TRUE(o.useMemPredict);
}

TEST_F(EmulatorOptionFilesTest, AMissingGameFileReadsTheDefaultFileAndCreatesNothing) {
    // Only the default file exists; loading "streetex" reads it, posts one message and does not
    // create a per-game copy.
    dir.Write("kcfg/defaultkivo.cfg", "--roms-directory=/shared\r\n");
    EmulatorOptions o;
    ASSERT_TRUE(LoadEmulatorOptions(dir.Path(), "streetex", o));
    EXPECT_EQ(o.romsDirectory, "/shared");
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_FALSE(dir.Exists("kcfg/streetexkivo.cfg"));
}

TEST_F(EmulatorOptionFilesTest, SaveThenLoadRoundTripsAndReplacesUnknownLines) {
    // Comments and unknown lines are not merged: the save replaces the whole file with the
    // FormatEmulatorOptions text.
    dir.Write("kcfg/streetexkivo.cfg", "; my notes\r\n--extra=1\r\n--use-sound=yes\r\n");
    ASSERT_TRUE(SaveEmulatorOptions(dir.Path(), "streetex", Unusual()));
    EXPECT_EQ(*dir.Read("kcfg/streetexkivo.cfg"), FormatEmulatorOptions(Unusual()));
    EmulatorOptions o;
    ASSERT_TRUE(LoadEmulatorOptions(dir.Path(), "streetex", o));
    // Comparing formatted text checks all ten options at once; loading an existing file posts no
    // message.
    EXPECT_EQ(FormatEmulatorOptions(o), FormatEmulatorOptions(Unusual()));
    EXPECT_TRUE(messages.messages.empty());
    // "default" and the empty name are the same file.
    ASSERT_TRUE(SaveEmulatorOptions(dir.Path(), "default", Unusual()));
    EXPECT_EQ(*dir.Read("kcfg/defaultkivo.cfg"), FormatEmulatorOptions(Unusual()));
}

TEST_F(EmulatorOptionFilesTest, NothingReadableLeavesTheValuesAsTheyWere) {
    // A file where kcfg/ should be: no directory, no file can be read or written.
    dir.Write("kcfg", "not a directory");
    EmulatorOptions o = Unusual();
    // A failed load returns false and leaves o exactly as it was.
    EXPECT_FALSE(LoadEmulatorOptions(dir.Path(), "", o));
    EXPECT_EQ(FormatEmulatorOptions(o), FormatEmulatorOptions(Unusual()));
}

TEST_F(EmulatorOptionFilesTest, SaveThatCannotWriteSaysSo) {
    dir.Write("kcfg", "not a directory");
    EXPECT_FALSE(SaveEmulatorOptions(dir.Path(), "streetex", Unusual()));
    ASSERT_EQ(messages.messages.size(), 1u);
    // The message names the path relative to the program directory; writing the defaults file
    // fails for the same reason.
    EXPECT_EQ(messages.messages[0].text, "kcfg/streetexkivo.cfg was not created");
    EXPECT_FALSE(WriteDefaultEmulatorOptions(dir.Path()));
}

TEST_F(EmulatorOptionFilesTest, NamesThatLeaveTheDirectoryAreRefused) {
    EmulatorOptions o = Unusual();
    EXPECT_FALSE(LoadEmulatorOptions(dir.Path(), "../escape", o));
    EXPECT_FALSE(SaveEmulatorOptions(dir.Path(), "../escape", o));
    // Joined as kcfg/../escapekivo.cfg, the name would land in the program directory itself, so
    // that file must not appear.
    EXPECT_FALSE(std::filesystem::exists(dir / "escapekivo.cfg"));
    EXPECT_EQ(ReadRomsDirectoryOption(dir.Path(), "../escape", true), "");
}

TEST_F(EmulatorOptionFilesTest, EnsureDirectoryPathCreatesEveryLevel) {
    // Creates every missing level and accepts a trailing slash and an existing directory. It fails
    // when a regular file stands where a directory is needed.
    EXPECT_TRUE(EnsureDirectoryPath(dir / "a/b/c/"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
    EXPECT_TRUE(EnsureDirectoryPath(dir / "a/b/c"));
    dir.Write("file", "x");
    EXPECT_FALSE(EnsureDirectoryPath(dir / "file/sub"));
}

// ---- the ROM folder lookup of the ROM check ----

TEST_F(EmulatorOptionFilesTest, RomsDirectoryIsTheLastLineOfTheApplicableFile) {
    dir.Write("kcfg/defaultkivo.cfg", "--roms-directory=/one\r\n");
    dir.Write("kcfg/gamekivo.cfg", " --roms-directory = /two ; old\r\n--roms-directory=  /three ;x\r\n");
    // With the flag false the default file gives "/one". With it true the game file is used: its
    // last --roms-directory line wins, key and value trimmed and text after ";" dropped, giving
    // "/three".
    EXPECT_EQ(ReadRomsDirectoryOption(dir.Path(), "game", false), "/one");
    EXPECT_EQ(ReadRomsDirectoryOption(dir.Path(), "game", true), "/three");
}

TEST_F(EmulatorOptionFilesTest, RomsDirectoryFallsBackToKivoCfgThenToTheDefaults) {
    // With no kcfg files, kivo.cfg in the program directory supplies the folder and its text is
    // copied into the game's file.
    dir.Write("kivo.cfg", "--roms-directory=/from-kivo-cfg\r\n");
    EXPECT_EQ(ReadRomsDirectoryOption(dir.Path(), "game", true), "/from-kivo-cfg");
    EXPECT_EQ(*dir.Read("kcfg/gamekivo.cfg"), "--roms-directory=/from-kivo-cfg\r\n");

    std::filesystem::remove(dir / "kivo.cfg");
    // Without kivo.cfg the defaults file is written and its "./roms" returned; no per-game file is
    // created and, unlike LoadEmulatorOptions, no message is shown.
    EXPECT_EQ(ReadRomsDirectoryOption(dir.Path(), "other", true), "./roms");
    EXPECT_EQ(*dir.Read("kcfg/defaultkivo.cfg"), kDefaultsFile);
    EXPECT_FALSE(dir.Exists("kcfg/otherkivo.cfg"));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(EmulatorOptionFilesTest, RomsDirectoryIsEmptyWithoutALine) {
    dir.Write("kcfg/defaultkivo.cfg", "--use-sound=yes\r\n");
    // A file with no roms-directory line gives an empty folder, not the "./roms" default.
    EXPECT_EQ(ReadRomsDirectoryOption(dir.Path(), "x", false), "");
}

} // namespace
