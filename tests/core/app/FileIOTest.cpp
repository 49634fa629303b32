/*
 * These tests cover the file helpers: parsing a leading integer, checking that a name stays in its
 * directory, atomic replacement, creating a file relative to a directory descriptor, and
 * appending. Each file test works in a fresh TempDir and checks the content, and where it matters
 * the permissions and that no other entry is left behind.
 */
#include "app/FileIO.h"

#include "support/TempDir.h"

#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The cases show that the parser skips leading spaces, stops at the first non-digit ("0x10" gives
// 0, "3.9" gives 3), rejects a second sign, and clamps overflow to INT_MAX or INT_MIN instead of
// wrapping.
TEST(ParseLeadingInt, TakesTheLeadingDigitsAfterAnOptionalSign) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"5", 5},
        {"-3", -3},
        {"+7", 7},
        {"12abc", 12},
        {"  42", 42},
        {"1 ; note", 1},
        {"-", 0},
        {"3.9", 3},
        {"0x10", 0},
        {"--1", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLeadingInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(IsSafeFileName, RefusesNamesThatLeaveTheirDirectory) {
    // Both slash kinds, "." and "..", the empty name and control characters are refused, while
    // dots elsewhere, spaces and non-ASCII letters pass.
    for (const char* bad : {"", ".", "..", "a/b", "..\\x", "/etc", "a\nb", "tab\there"})
        EXPECT_FALSE(IsSafeFileName(bad)) << bad;
    for (const char* good : {"sfex", "sfex2p", "a.b", "...", "ünï", "with space"})
        EXPECT_TRUE(IsSafeFileName(good)) << good;
}

TEST(WriteFileAtomically, ReplacesWholeAndKeepsPermissions) {
    TempDir dir;
    std::string path = dir.Write("f.cfg", "old content that is longer");
    // Mode 0600 differs from the usual default, so a replacement that dropped the old file's mode
    // would fail the check below.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(*dir.Read("f.cfg"), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // No temporary file is left beside it.
    int files = 0;
    // Every entry is counted, so a leftover temporary of any name makes the count 2.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST(WriteFileAtomically, FailsCleanlyAndLeavesTheOldFile) {
    TempDir dir;
    std::filesystem::create_directories(dir / "adir");
    EXPECT_FALSE(WriteFileAtomically(dir / "adir", "x"));          // a directory in the way
    EXPECT_FALSE(WriteFileAtomically(dir / "missing/f.cfg", "x")); // no such directory

    if (::geteuid() != 0) { // root writes into read-only directories anyway
        std::string path = dir.Write("ro/f.cfg", "keep");
        ASSERT_EQ(::chmod((dir / "ro").c_str(), 0500), 0);
        // A directory without write permission must make the write fail while the existing file
        // keeps its content.
        EXPECT_FALSE(WriteFileAtomically(path, "lost"));
        EXPECT_EQ(*dir.Read("ro/f.cfg"), "keep");
        ::chmod((dir / "ro").c_str(), 0700);
    }
}

TEST(CreateFileAt, MakesTheWholeFileAndLeavesNothingElse) {
    TempDir dir;
    const int dirFd = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dirFd, 0);
    // With umask 077 in force, the expected mode 0644 shows that CreateFileAt sets its permissions
    // itself instead of leaving them to the umask.
    const mode_t oldMask = ::umask(077);
    ASSERT_TRUE(CreateFileAt(dirFd, "g.cfg", "[Config]\r\n"));
    ::umask(oldMask);
    EXPECT_EQ(*dir.Read("g.cfg"), "[Config]\r\n");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "g.cfg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // A name that cannot be made (no such folder) fails and leaves no temporary file.
    EXPECT_FALSE(CreateFileAt(dirFd, "missing/g.cfg", "x"));
    // An invalid directory descriptor must also fail.
    EXPECT_FALSE(CreateFileAt(-1, "h.cfg", "x"));
    ::close(dirFd);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(e.path().filename().string());
    // Listing every name shows that the failing calls left nothing beside g.cfg.
    EXPECT_EQ(names, std::vector<std::string>{"g.cfg"});
}

TEST(AppendToFile, AppendsAndCreates) {
    TempDir dir;
    // The first call creates the file; the second appends instead of truncating.
    ASSERT_TRUE(AppendToFile(dir / "log", "a\r\n"));
    ASSERT_TRUE(AppendToFile(dir / "log", "b\r\n"));
    EXPECT_EQ(*dir.Read("log"), "a\r\nb\r\n");
    EXPECT_FALSE(AppendToFile(dir / "no/such/log", "x"));
}

} // namespace
