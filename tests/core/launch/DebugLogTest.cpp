/*
 * Checks the debug log entry format and how AppendDebugLog adds entries to KiVoGUIDebug.log in the
 * program directory. An entry is a date line, a line of dashes, the command, an empty line, then
 * the output, with every line end in it written as CR LF and a final CR LF added when the output
 * lacks one. Appending keeps the earlier text of the file and first ends an unterminated last
 * line.
 */
#include "launch/DebugLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Fills a tm the way struct tm counts, with years since 1900 and months from 0, so a month of 3 is
// stored as tm_mon 2; every other field stays zero.
std::tm Time(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// The separator line under the date is 55 dashes.
const std::string kDashes(55, '-');

TEST(DebugLog, EntryLayout) {
    EXPECT_EQ(FormatDebugLogEntry(Time(2026, 3, 5, 14, 7, 9), "kivo 7 --renderer=/p/d3d_renderer.kvo",
                                  "line one\nline two\r\nno end"),
              "March 05, 2026 14:07:09\r\n" + kDashes +
                  "\r\nkivo 7 --renderer=/p/d3d_renderer.kvo\r\n\r\nline one\r\nline two\r\nno end\r\n");
}

TEST(DebugLog, EmptyOutputGivesTwoEmptyLines) {
    // With empty output the entry ends in three CR LF: one after the command, one for the empty
    // line, and one ending the empty output line.
    EXPECT_EQ(FormatDebugLogEntry(Time(2025, 12, 31, 23, 59, 58), "kivo 1", ""),
              "December 31, 2025 23:59:58\r\n" + kDashes + "\r\nkivo 1\r\n\r\n\r\n");
}

TEST(DebugLog, EntriesAreAppendedOldestFirst) {
    TempDir dir;
    const std::tm times[] = {Time(2026, 1, 2, 3, 4, 5), Time(2026, 1, 2, 3, 4, 6), Time(2026, 2, 1, 0, 0, 0)};
    std::string expected;
    for (int i = 0; i < 3; ++i) {
        std::string cmd = "kivo " + std::to_string(i + 1);
        std::string out = "run " + std::to_string(i + 1) + "\n";
        ASSERT_TRUE(AppendDebugLog(dir.Path(), cmd, out, times[i]));
        expected += FormatDebugLogEntry(times[i], cmd, out);
    }
    // The file must equal the plain concatenation of the three entries, so nothing separates them
    // and the first entry starts at the very beginning of the file.
    EXPECT_EQ(dir.Read("KiVoGUIDebug.log").value_or(""), expected);
    EXPECT_EQ(DebugLogPath(dir.Path()), dir.Path() + "KiVoGUIDebug.log");
}

TEST(DebugLog, EarlierTextIsKeptAndALastLineWithoutItsEndIsEnded) {
    TempDir dir;
    dir.Write("KiVoGUIDebug.log", "written by hand\nno line end");
    std::tm t = Time(2026, 6, 7, 8, 9, 10);
    ASSERT_TRUE(AppendDebugLog(dir.Path(), "kivo 3", "x", t));
    // Only a CR LF is added after the unterminated "no line end"; the user's own "\n" before it
    // stays as it was.
    EXPECT_EQ(dir.Read("KiVoGUIDebug.log").value_or(""),
              "written by hand\nno line end\r\n" + FormatDebugLogEntry(t, "kivo 3", "x"));
}

TEST(DebugLog, CurrentTimeEntryStartsWithItsDateLine) {
    TempDir dir;
    ASSERT_TRUE(AppendDebugLog(dir.Path(), "kivo 5", "out"));
    std::string log = dir.Read("KiVoGUIDebug.log").value_or("");
    size_t firstEnd = log.find("\r\n");
    ASSERT_NE(firstEnd, std::string::npos);
    // The date comes from the clock here, so only the ", 20" that starts the year is checked; the
    // rest of the entry is compared exactly.
    EXPECT_NE(log.find(", 20"), std::string::npos);
    EXPECT_EQ(log.substr(firstEnd), "\r\n" + kDashes + "\r\nkivo 5\r\n\r\nout\r\n");
}

TEST(DebugLog, UnwritableLogReportsFailure) {
    TempDir dir;
    // Writing a file at KiVoGUIDebug.log/inside makes the log path a directory, so the append
    // cannot open it as a file and must report false.
    dir.Write("KiVoGUIDebug.log/inside", "a directory where the log should be");
    EXPECT_FALSE(AppendDebugLog(dir.Path(), "kivo 1", "x"));
}

} // namespace
