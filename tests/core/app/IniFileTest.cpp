/*
 * These tests pin down how CIniFile reads, changes and writes INI files: a table of lookup rules,
 * round trips showing what a write keeps or drops, duplicate keys and sections, failed opens, and
 * backup naming. Input files are written with the exact bytes given, often with \n endings, while
 * every expected written file uses \r\n, so the comparisons check line endings too. Auto-save
 * stores write when they are destroyed, which is why several tests close a scope before reading
 * the file.
 */
#include "app/IniFile.h"

#include "support/RecordingMessageService.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A row holds the file text, whether names compare without case, and what GetValue and GetRawValue
// return for the section and key; "<def>" means the default came back.
struct Lookup {
    const char* name;
    const char* file;
    bool caseInsensitive;
    const char* section;
    const char* key;
    const char* value; // GetValue
    const char* raw;   // GetRawValue
};

class IniLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(IniLookup, ReadsAsStored) {
    const Lookup& c = GetParam();
    TempDir dir;
    std::string path = dir.Write("t.ini", c.file);
    CIniFile ini;
    ASSERT_TRUE(ini.Open(path, false, false, c.caseInsensitive, false));
    EXPECT_EQ(ini.GetValue(c.section, c.key, "<def>"), c.value);
    EXPECT_EQ(ini.GetRawValue(c.section, c.key, "<def>"), c.raw);
}

// The rows set out these rules. GetValue cuts at the last semicolon ("a;b;c" gives "a;b", "5 ;
// five" gives "5 ") while GetRawValue keeps the whole value. Nothing is trimmed around '=' (key "k
// ", value " v"), but trailing whitespace of a line is. The first of two equal sections and the
// last of two equal keys win. Keys before any header live in section " ". An indented header is
// not a header. A line without '=' is a key with an empty value.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniLookup,
    ::testing::Values(
        Lookup{"CaseInsensitiveSection", "[Options]\r\nA=1\r\n", true, "OPTIONS", "a", "1", "1"},
        Lookup{"ExactModeMissesOtherCase", "[Options]\r\nA=1\r\n", false, "OPTIONS", "A", "<def>", "<def>"},
        Lookup{"FirstOfTwoSections", "[S]\nk=1\n[S]\nk=2\n", true, "S", "k", "1", "1"},
        Lookup{"LastOfTwoKeys", "[S]\nk=1\nk=2\n", true, "S", "k", "2", "2"},
        Lookup{"CommentAfterValue", "[S]\nk=5 ; five\n", true, "S", "k", "5 ", "5 ; five"},
        Lookup{"SeveralSemicolons", "[S]\nk=a;b;c\n", true, "S", "k", "a;b", "a;b;c"},
        Lookup{"NoTrimAroundEquals", "[S]\nk = v\n", true, "S", "k ", " v", " v"},
        Lookup{"TrailingWhiteSpaceStripped", "[S]\t \r\nk=v \t\r\n", true, "S", "k", "v", "v"},
        Lookup{"KeysBeforeAnyHeader", "k=v\n", true, " ", "k", "v", "v"},
        Lookup{"IndentedHeaderIsAKey", "[S]\n  [T]\nk=v\n", true, "S", "k", "v", "v"},
        Lookup{"LineWithoutEquals", "[S]\n;comment\n", true, "S", ";comment", "", ""},
        Lookup{"SpaceInHeaderKept", "[ S]\nk=v\n", true, " S", "k", "v", "v"},
        Lookup{"MissingKey", "[S]\nk=v\n", true, "S", "x", "<def>", "<def>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, WritesBackCommentsWithEqualsAndDropsEmptyHeadersAndBlankLines) {
    TempDir dir;
    // The blank line, the empty "[]" header and the lines without '=' or with an empty key are the
    // cases under test.
    std::string path = dir.Write("t.ini", "top\r\n\r\n[A]\r\n;note\r\n=x\r\n[]\r\nk=1\r\n");
    {
        CIniFile ini;
        ASSERT_TRUE(ini.Open(path));
        ini.SetValue("A", "new", "2");
        EXPECT_EQ(ini.Write(), "");
    }
    // Lines without '=' come back with one appended, "=x" comes back as "x", and k=1 is written
    // after A's new key with no header of its own, because it belonged to the section of the empty
    // header.
    EXPECT_EQ(*dir.Read("t.ini"), "top=\r\n[A]\r\n;note=\r\nx\r\nnew=2\r\nk=1\r\n");
}

TEST(IniFile, UnmodifiedStoreNeverTouchesItsFile) {
    TempDir dir;
    const std::string original = "[A]\n\n\nk=1   \n";
    std::string path = dir.Write("t.ini", original);
    {
        CIniFile ini;
        // Auto-save is on, so destroying the store would rewrite the file with \r\n endings and no
        // blank lines if anything counted as modified; unchanged bytes prove that nothing did.
        ASSERT_TRUE(ini.Open(path, true, false, true, false));
        ini.SetValue("a", "K", "1"); // same value: not a change
        ini.SetValue("A", "k", "1");
        EXPECT_FALSE(ini.IsModified());
    }
    EXPECT_EQ(*dir.Read("t.ini"), original);
}

TEST(IniFile, CaseOnlyChangeReplacesWithoutMarkingModified) {
    TempDir dir;
    std::string path = dir.Write("t.ini", "[A]\nk=yes\n");
    CIniFile ini;
    ASSERT_TRUE(ini.Open(path));
    // With the default options the new value matches the old one ignoring case, so it still
    // replaces the stored text but IsModified stays false.
    ini.SetValue("A", "k", "YES");
    EXPECT_FALSE(ini.IsModified());
    EXPECT_EQ(ini.GetValue("A", "k"), "YES");

    CIniFile exact;
    // With the fourth flag false, values compare exactly and the same change counts as a
    // modification.
    ASSERT_TRUE(exact.Open(path, false, false, false, false));
    exact.SetValue("A", "k", "YES");
    EXPECT_TRUE(exact.IsModified());
}

TEST(IniFile, SetValueOnDuplicateKeyReplacesTheLastAndWritesBoth) {
    TempDir dir;
    std::string path = dir.Write("t.ini", "[S]\nk=1\nk=2\n[S]\nk=3\n");
    {
        CIniFile ini;
        ASSERT_TRUE(ini.Open(path, true));
        // Only the last k of the first [S] is replaced. The earlier duplicate and the second [S]
        // are written back unchanged.
        ini.SetValue("s", "k", "9");
    }
    EXPECT_EQ(*dir.Read("t.ini"), "[S]\r\nk=1\r\nk=9\r\n[S]\r\nk=3\r\n");
}

TEST(IniFile, DeleteKeyAndSection) {
    TempDir dir;
    std::string path = dir.Write("t.ini", "[A]\nk=1\nk=2\n[B]\nx=1\n");
    CIniFile ini;
    ASSERT_TRUE(ini.Open(path));
    EXPECT_TRUE(ini.DeleteKey("A", "k"));
    EXPECT_EQ(ini.GetValue("A", "k", "-"), "-"); // every duplicate went, not only the last
    EXPECT_FALSE(ini.DeleteKey("A", "nope"));
    EXPECT_FALSE(ini.DeleteSection("C"));
    EXPECT_TRUE(ini.DeleteSection("B"));
    // Section 0 is the unnamed " " section for keys before any header, so with B gone, A is last
    // at index 1.
    EXPECT_EQ(ini.LastSectionIndex(), 1);
    ASSERT_EQ(ini.SectionNames().size(), 2u);
    EXPECT_EQ(ini.SectionNames()[0], " ");
    ini.Write();
    // A section emptied of its keys still writes its header, while the empty unnamed section
    // writes nothing.
    EXPECT_EQ(*dir.Read("t.ini"), "[A]\r\n");
}

// A file with repeated keys and sections (100,000 "autofire" lines, a section pasted twice): what a
// write leaves is what the next reading sees.
struct DuplicateCase {
    const char* name;
    // The change runs on a store opened with auto-save, so it reaches the file when that store
    // goes out of scope.
    std::function<void(CIniFile&)> change;
    const char* section;
    const char* key;
    const char* expected; // GetRawValue after writing and reading again; "-" when gone
};

class DuplicatesAfterWrite : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(DuplicatesAfterWrite, ReadBackIsWhatWasWritten) {
    const DuplicateCase& c = GetParam();
    std::string text = "[player1]\r\n";
    // The values alternate and i = 99999 is odd, so the last duplicate in the first [player1] is
    // "b1".
    for (int i = 0; i < 100000; ++i)
        text += i % 2 ? "autofire=b1\r\n" : "autofire=all\r\n";
    // The second [player1], and [Layout] against [layout], are names that repeat when case is
    // ignored.
    text += "coin=k02\r\n[Layout]\r\nx=1\r\n[player1]\r\nautofire=b3\r\n[layout]\r\nx=2\r\n";
    TempDir dir;
    const std::string path = dir.Write("t.ini", text);
    {
        CIniFile ini;
        ASSERT_TRUE(ini.Open(path, /*autoSave=*/true));
        c.change(ini);
    }
    CIniFile again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.GetRawValue(c.section, c.key, "-"), c.expected);
    EXPECT_EQ(again.GetRawValue("player1", "coin", "-"), "k02"); // the rest stays
}

// The read goes to the first section of a name, so "-" for layout/x after DeleteSection shows that
// the second, lower-case section went too; otherwise x=2 would be found.
const DuplicateCase kDuplicateCases[] = {
    {"DeleteKeyRemovesEveryDuplicate",
     [](CIniFile& ini) { EXPECT_TRUE(ini.DeleteKey("player1", "autofire")); }, "player1", "autofire", "-"},
    {"SetValueIsReadBack", [](CIniFile& ini) { ini.SetValue("player1", "autofire", "b2"); }, "player1",
     "autofire", "b2"},
    {"DeleteSectionRemovesEverySectionOfTheName",
     [](CIniFile& ini) { EXPECT_TRUE(ini.DeleteSection("LAYOUT")); }, "layout", "x", "-"},
    {"SetValueInARepeatedSection", [](CIniFile& ini) { ini.SetValue("layout", "x", "3"); }, "Layout", "x",
     "3"},
};

INSTANTIATE_TEST_SUITE_P(IniFile, DuplicatesAfterWrite, ::testing::ValuesIn(kDuplicateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, OpenFailuresLeaveAnEmptyStoreThatNeverWrites) {
    TempDir dir;
    CIniFile ini;
    EXPECT_FALSE(ini.Open(dir / "missing.ini"));
    // A failed open keeps no path, so later writes have no file to go to. The store still has only
    // its unnamed section, at index 0.
    EXPECT_EQ(ini.FilePath(), "");
    EXPECT_EQ(ini.LastSectionIndex(), 0);
    ini.SetValue("A", "k", "v");
    EXPECT_EQ(ini.Write(), "");
    EXPECT_FALSE(dir.Exists("missing.ini"));

    // A directory where the file should be.
    std::filesystem::create_directories(dir / "adir");
    CIniFile d;
    // The third flag asks for the file to be created when missing, but a directory at that path
    // still makes Open fail.
    EXPECT_FALSE(d.Open(dir / "adir", true, true));
}

// Create-if-missing promises a write on save: no empty file is made, before or after.
TEST(IniFile, CreateIfMissingCreatesTheFileOnlyByWritingIt) {
    TempDir dir;
    {
        CIniFile ini;
        // Open succeeds and keeps the path even though no file exists yet.
        EXPECT_TRUE(ini.Open(dir / "new.ini", true, true));
        EXPECT_EQ(ini.FilePath(), dir / "new.ini");
        EXPECT_FALSE(dir.Exists("new.ini"));
    }
    // The store was destroyed unchanged, so auto-save wrote nothing and still no file exists.
    EXPECT_FALSE(dir.Exists("new.ini"));
    {
        CIniFile ini;
        EXPECT_TRUE(ini.Open(dir / "new.ini", true, true));
        ini.SetValue("s", "k", "v");
    }
    // Only an actual change makes auto-save create the file, with the names spelled as given.
    EXPECT_EQ(*dir.Read("new.ini"), "[s]\r\nk=v\r\n");
}

TEST(IniFile, SurvivesBinaryGarbageAndLongLines) {
    TempDir dir;
    // The explicit length 9 keeps the embedded NUL bytes. Because the first line starts with NUL,
    // its "[A]" is not a header, so the 1 MiB key that follows still belongs to section " ".
    std::string garbage("\0[A]\0=\xff\xfe\n", 9);
    garbage += std::string(1 << 20, 'x') + "=y\n[B]\nk=v\n";
    std::string path = dir.Write("t.ini", garbage);
    CIniFile ini;
    ASSERT_TRUE(ini.Open(path));
    EXPECT_EQ(ini.GetValue("B", "k"), "v");
    EXPECT_EQ(ini.GetValue(" ", std::string(1 << 20, 'x')), "y");
}

TEST(IniFile, BackupNamesCountUpFromTheLargestExisting) {
    TempDir dir;
    std::string path = dir.Write("KiVoGUI.ini", "[A]\nk=1\n");
    dir.Write("KiVoGUI.001", "old");
    dir.Write("KiVoGUI.002", "old");
    CIniFile ini;
    ASSERT_TRUE(ini.Open(path));
    ini.SetValue("A", "k", "2");
    // The existing backups use the stem without ".ini", yet numbering continues after the largest
    // of them; the returned name appends ".003" to the full path.
    EXPECT_EQ(ini.Write(true), path + ".003");
    // The backup is a byte copy of the file as it was before the write, still with \n endings.
    EXPECT_EQ(*dir.Read("KiVoGUI.ini.003"), "[A]\nk=1\n");
    // The name is kept for later writes of the same store.
    ini.SetValue("A", "k", "3");
    EXPECT_EQ(ini.Write(true), path + ".003");
}

TEST(IniFile, FailedBackupShowsTheMessageAndStillWrites) {
    TempDir dir;
    std::string path = dir.Write("s.ini", "[A]\nk=1\n");
    std::filesystem::create_directories(dir / "s.ini.001"); // the backup cannot be made
    // The recorder is created before the write, so the backup failure message ends up in its
    // messages list.
    RecordingMessageService messages;
    CIniFile ini;
    ASSERT_TRUE(ini.Open(path));
    ini.SetValue("A", "k", "2");
    ini.Write(true);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "Fehler Ini-Datei:\n" + path + " konnte nicht nach " + path + ".001 kopiert werden.");
    // The failed copy does not stop the write: the file holds the new value with \r\n endings.
    EXPECT_EQ(*dir.Read("s.ini"), "[A]\r\nk=2\r\n");
}

} // namespace
