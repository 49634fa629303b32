/*
 * Tests the settings kept in KiVoGUI.ini inside a temporary directory. Each test opens a CIniFile
 * through PS::Open, reads or writes typed keys, and then checks either the values returned or the
 * exact bytes on disk once the CIniFile has gone out of scope. Reading needs no file on disk, and
 * a file is written only after something was changed. Save reports a failed write and leaves the
 * earlier file as it was.
 */
#include "app/ProgramSettings.h"

#include "support/CaseName.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace PS = ProgramSettings;

namespace {

// One parameter: the file's whole text, the key to read, and the value ReadInt must give for it.
struct ReadCase {
    const char* file;
    SettingKey key;
    int expected;
};

class ProgramSettingsRead : public ::testing::TestWithParam<ReadCase> {};

// The first four cases use an empty file and so give each key's default. The rest show that
// section and key names match whatever their case, that a trailing ';' comment is dropped, that
// leading digits are kept from '150px', and that 'yes' or an empty value gives 0.
TEST_P(ProgramSettingsRead, LeadingDigitsOrDefault) {
    TempDir dir;
    dir.Write("KiVoGUI.ini", GetParam().file);
    CIniFile ini;
    ASSERT_TRUE(PS::Open(ini, dir.Path()));
    EXPECT_EQ(PS::ReadInt(ini, GetParam().key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramSettingsRead,
    ::testing::Values(ReadCase{"", PS::kColWidth[1], 287}, ReadCase{"", PS::kSortAscending, 1},
                      ReadCase{"", PS::kRolloverTime, 5}, ReadCase{"", PS::kShowOutput, 0},
                      ReadCase{"[program settings]\r\ncolwidth 1=150px\r\n", PS::kColWidth[1], 150},
                      ReadCase{"[Program Settings]\r\nX Offset=-40\r\n", PS::kXOffset, -40},
                      ReadCase{"[Options]\r\nno kivo=1 ;start anyway\r\n", PS::kNoKivo, 1},
                      ReadCase{"[Options]\r\nno kivo=yes\r\n", PS::kNoKivo, 0},
                      ReadCase{"[Options]\r\nShowOutput=\r\n", PS::kShowOutput, 0}),
    [](const auto& info) {
        const auto& c = info.param;
        // Each case is named after the key and the file text, so a failing case shows which of the
        // two it was.
        return CaseName(c.key.key, "from", c.file);
    });

TEST(ProgramSettings, OpenOfMissingFileWritesItOnlyWhenChanged) {
    TempDir dir;
    {
        CIniFile ini;
        ASSERT_TRUE(PS::Open(ini, dir.Path()));
        // With no settings file the key gives its default, and since nothing changed, no file
        // appears when ini is destroyed at the end of the block.
        EXPECT_EQ(PS::ReadInt(ini, PS::kSortCol), 0);
    }
    EXPECT_FALSE(dir.Exists("KiVoGUI.ini"));
    {
        CIniFile ini;
        ASSERT_TRUE(PS::Open(ini, dir.Path()));
        PS::WriteInt(ini, PS::kXOffset, -12);
        PS::WriteFlag(ini, PS::kShowSelectedAtStart, true);
    }
    // Each write lands in its own section, in the order the keys were first written, and every
    // line ends in CR LF.
    EXPECT_EQ(dir.Read("KiVoGUI.ini"),
              std::string("[Program Settings]\r\nX Offset=-12\r\n[Options]\r\nShowSelectedAtStart=1\r\n"));
}

TEST(ProgramSettings, RolloverTimeClampedAndStored) {
    TempDir dir;
    dir.Write("KiVoGUI.ini", "[Options]\r\nRollover time=-3\r\n");
    {
        CIniFile ini;
        ASSERT_TRUE(PS::Open(ini, dir.Path()));
        // A stored -3 is raised to 0, and that 0 is written back, so the file holds the clamped
        // value after the block; an in-range 7 passes through unchanged.
        EXPECT_EQ(PS::ReadAndStoreRolloverTime(ini), 0);
    }
    EXPECT_EQ(dir.Read("KiVoGUI.ini"), std::string("[Options]\r\nRollover time=0\r\n"));
    EXPECT_EQ(PS::ClampRolloverTime(7), 7);
}

// A settings file that cannot be written (a full disk, or a directory in its place): Save says so,
// the old file stays as it was, and the destructor does not try again.
TEST(ProgramSettings, SaveReportsAFailedWriteAndKeepsTheOldFile) {
    TempDir dir;
    const std::string old = "[Program Settings]\r\nSort Col=1\r\n";
    dir.Write("KiVoGUI.ini", old);
    {
        CIniFile ini;
        ASSERT_TRUE(PS::Open(ini, dir.Path()));
        PS::WriteInt(ini, PS::kSortCol, 4);
        PS::WriteInt(ini, PS::kXOffset, 300);
        // While this FileSizeLimit is in force the changed file cannot be written out, so Save
        // must fail, and the old text must survive both the failed Save and the destructor.
        FileSizeLimit full(8);
        EXPECT_FALSE(PS::Save(ini));
    }
    EXPECT_EQ(dir.Read("KiVoGUI.ini"), old);

    // A directory named KiVoGUI.ini inside sub makes that file impossible to open. Open fails, yet
    // Save of the untouched object still succeeds, and it fails only after a write.
    std::filesystem::create_directories(dir / "sub/KiVoGUI.ini");
    CIniFile blocked;
    EXPECT_FALSE(PS::Open(blocked, dir / "sub/"));
    EXPECT_TRUE(PS::Save(blocked)); // nothing changed, nothing to lose
    PS::WriteInt(blocked, PS::kSortCol, 2);
    EXPECT_FALSE(PS::Save(blocked));
    // The message names the full path of the settings file in the directory it was given.
    EXPECT_NE(PS::NotSavedMessage(dir.Path()).find(dir / "KiVoGUI.ini"), std::string::npos);

    CIniFile fine;
    ASSERT_TRUE(PS::Open(fine, dir.Path()));
    // Saving without a change succeeds; after one, the file is rewritten with Sort Col=5 in place
    // of Sort Col=1.
    EXPECT_TRUE(PS::Save(fine));
    PS::WriteInt(fine, PS::kSortCol, 5);
    EXPECT_TRUE(PS::Save(fine));
    EXPECT_EQ(dir.Read("KiVoGUI.ini"), std::string("[Program Settings]\r\nSort Col=5\r\n"));
}

} // namespace
