#include "app/ProgramSettings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace PS = ProgramSettings;

namespace {

struct ReadCase {
    const char* file;
    SettingKey key;
    int expected;
};

class ProgramSettingsRead : public ::testing::TestWithParam<ReadCase> {};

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
                      ReadCase{"[Options]\r\nShowOutput=\r\n", PS::kShowOutput, 0}));

TEST(ProgramSettings, OpenCreatesMissingFileAndWritesOnlyWhenChanged) {
    TempDir dir;
    {
        CIniFile ini;
        ASSERT_TRUE(PS::Open(ini, dir.Path()));
        EXPECT_EQ(PS::ReadInt(ini, PS::kSortCol), 0);
    }
    EXPECT_EQ(dir.Read("KiVoGUI.ini"), std::string());
    {
        CIniFile ini;
        ASSERT_TRUE(PS::Open(ini, dir.Path()));
        PS::WriteInt(ini, PS::kXOffset, -12);
        PS::WriteFlag(ini, PS::kShowSelectedAtStart, true);
    }
    EXPECT_EQ(dir.Read("KiVoGUI.ini"),
              std::string("[Program Settings]\r\nX Offset=-12\r\n[Options]\r\nShowSelectedAtStart=1\r\n"));
}

TEST(ProgramSettings, RolloverTimeClampedAndStored) {
    TempDir dir;
    dir.Write("KiVoGUI.ini", "[Options]\r\nRollover time=-3\r\n");
    {
        CIniFile ini;
        ASSERT_TRUE(PS::Open(ini, dir.Path()));
        EXPECT_EQ(PS::ReadAndStoreRolloverTime(ini), 0);
    }
    EXPECT_EQ(dir.Read("KiVoGUI.ini"), std::string("[Options]\r\nRollover time=0\r\n"));
    EXPECT_EQ(PS::ClampRolloverTime(7), 7);
}

} // namespace
