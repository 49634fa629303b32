/*
 * Tests CreateAuditReport and FormatAuditTime against a temporary program directory whose dat
 * files and zip archives are made by each test. Run passes a fixed time, a collecting sink and a
 * generator that always fails, so audit_df.txt can be compared byte for byte. A
 * RecordingMessageService collects any messages shown. The cases cover complete and incomplete
 * games, a report file that cannot be written, and a load stopped by its sink.
 */
#include "catalogue/AuditReport.h"

#include "CatalogueFixture.h"
#include "catalogue/GameRows.h"
#include "support/RecordingMessageService.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Builds a std::tm from calendar values: tm_year counts from 1900 and tm_mon from 0, so Time(2026,
// 3, 5, ...) is stored as year 126, month 2.
std::tm Time(int year, int month, int day, int h, int m, int s) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    return t;
}

class AuditReport : public ProgramDirFixture, public testing::Test {
protected:
    // The default time gives the 'created March 05, 2026 07:08:09' line the tests expect.
    bool Run(std::string& audit, const std::tm& t = Time(2026, 3, 5, 7, 8, 9)) {
        GameRowCollector sink(true); // the list filter does not hide games from the report
        return CreateAuditReport(
            Path(), sink, audit, [](const std::string&) { return false; }, t);
    }
    RecordingMessageService messages;
};

TEST_F(AuditReport, TimeFormat) {
    // The month name is written in full, the day and the time fields are padded to two digits, and
    // the clock runs to 24 hours.
    EXPECT_EQ(FormatAuditTime(Time(2026, 12, 12, 5, 3, 9)), "December 12, 2026 05:03:09");
    EXPECT_EQ(FormatAuditTime(Time(1999, 1, 1, 23, 59, 0)), "January 01, 1999 23:59:00");
}

TEST_F(AuditReport, CompleteGamesGiveTheirNamesOnly) {
    Dat({"a", {{"x", "X"}}});
    Dat({"b", {{"y", "Y"}}});
    Zip("a", {{"x", "X"}});
    Zip("b", {{"y", "Y"}});
    // The audit string starts out holding text; after a successful write it comes back empty,
    // because the report went to the file.
    std::string audit = "old text";
    ASSERT_TRUE(Run(audit));
    EXPECT_TRUE(audit.empty());
    // A complete game adds only its name line, and games are separated by an empty line.
    EXPECT_EQ(Read("audit_df.txt"),
              "KiVo GUI rom audit output file\r\ncreated March 05, 2026 07:08:09\r\na\r\n\r\nb\r\n");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(AuditReport, MissingFilesAndBiosLines) {
    Dat({"a", {{"bios.bin", "B"}, {"x", "X"}}, "", "bios"});
    Dat({"b", {{"y1", "Y"}, {"y2", "Z"}}});
    Zip("a", {{"x", "X"}});
    std::string audit;
    ASSERT_TRUE(Run(audit));
    // A missing BIOS file is listed with the 'BOIS:' prefix ahead of the games, and each missing
    // file of a game follows that game's name.
    EXPECT_EQ(Read("audit_df.txt"),
              "KiVo GUI rom audit output file\r\ncreated March 05, 2026 07:08:09"
              "BOIS:bios.bin Not Found\r\n\r\na\r\n\r\nb\r\ny1 Not Found\r\ny2 Not Found\r\n");
    // A second run differs only in the time.
    ASSERT_TRUE(Run(audit, Time(2026, 3, 5, 7, 8, 10)));
    EXPECT_EQ(Read("audit_df.txt"),
              "KiVo GUI rom audit output file\r\ncreated March 05, 2026 07:08:10"
              "BOIS:bios.bin Not Found\r\n\r\na\r\n\r\nb\r\ny1 Not Found\r\ny2 Not Found\r\n");
}

TEST_F(AuditReport, AFileThatCannotBeWrittenIsReportedAndTheTextKept) {
    Dat({"a", {}});
    std::filesystem::create_directories(*this / "audit_df.txt/inside");
    std::string audit;
    // With a directory in place of audit_df.txt the write fails. The failure is shown as a
    // message, and the report text is left in audit with bare line feeds.
    EXPECT_FALSE(Run(audit));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{Path() + "audit_df.txt was not created"});
    EXPECT_EQ(audit, "KiVo GUI rom audit output file\ncreated March 05, 2026 07:08:09\na\n");
}

TEST_F(AuditReport, AStoppedLoadWritesNoReport) {
    Dat({"a", {}});
    Dat({"b", {}});
    Write("audit_df.txt", "earlier report");
    // The sink asks to stop once one game was handed over, so the earlier report must stay
    // untouched and no message may be shown.
    StoppingSink sink(1);
    std::string audit;
    EXPECT_FALSE(CreateAuditReport(
        Path(), sink, audit, [](const std::string&) { return false; }, Time(2026, 3, 5, 7, 8, 9)));
    EXPECT_EQ(sink.records.size(), 1u);
    EXPECT_EQ(Read("audit_df.txt"), "earlier report");
    EXPECT_TRUE(messages.messages.empty());
}

} // namespace
