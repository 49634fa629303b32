/*
 * Tests dat generation from the output of 'kivo --list-sets'. ConvertRomLine rewrites ROM lines,
 * CutListSetsRecords splits the output into numbered records, JudgeRecord decides whether a record
 * may be written, FormatDatFile builds the dat text, and WriteGameTypeTable writes gamenum.dat.
 * While it lives, a CannedRunner is installed through SetProcessRunner, so GenerateDats gets
 * canned output, and a RecordingMessageService collects what is shown. The whole-generation tests
 * check the files left in dats, the game-type table, refused names, failed runs and output cut at
 * the size cap.
 */
#include "catalogue/DatGeneration.h"
#include "catalogue/SetListStream.h"

#include "app/ProcessRunner.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Answers "kivo --list-sets" with canned output and records what it was asked to run.
class CannedRunner : public ProcessRunner {
public:
    // Installs itself and keeps the runner it replaced, to put that runner back on destruction.
    explicit CannedRunner(std::string output, RunStatus status = RunStatus::Ok)
        : output_(std::move(output)), status_(status) {
        previous_ = SetProcessRunner(this);
    }
    // If the runner it replaced was this object itself, null is installed instead.
    ~CannedRunner() override { SetProcessRunner(previous_ == this ? nullptr : previous_); }

    RunStatus RunAndWait(const std::vector<std::string>&, const std::string&, const std::string&) override {
        // Only captured and streamed runs are expected here; a plain run reports that it could not
        // start.
        return RunStatus::StartFailed;
    }
    CapturedOutput RunCaptured(const std::vector<std::string>& argv, const std::string& programDir,
                               const std::string& workingDir, std::size_t maxBytes) override {
        // Keeps the argument vector, program directory and byte cap for the tests to check.
        argvSeen = argv;
        dirSeen = programDir;
        maxBytesSeen = maxBytes;
        CapturedOutput out;
        out.status = status_;
        if (status_ == RunStatus::Ok) {
            // As the real runner: the output past the cap is dropped and the cut is flagged.
            const std::size_t cap = std::min(maxBytes, cutAfter);
            out.output = output_.substr(0, cap);
            out.truncated = output_.size() > cap;
        }
        return out;
    }

    // Hands the canned output over in pieces of `pieceSize`, as a pipe would.
    CapturedOutput RunStreamed(const std::vector<std::string>& argv, const std::string& programDir,
                               const std::string& workingDir, std::size_t maxBytes,
                               const OutputSink& sink) override {
        // The capped output is sliced into pieces for the sink, then cleared from the result since
        // it has already been handed over.
        CapturedOutput out = RunCaptured(argv, programDir, workingDir, maxBytes);
        const std::string_view all(out.output);
        // 10000 bytes with pieceSize 4096 arrive as pieces of 4096, 4096 and 1808.
        for (std::size_t i = 0; i < all.size(); i += pieceSize)
            sink(all.substr(i, pieceSize));
        out.output.clear();
        return out;
    }

    std::vector<std::string> argvSeen;
    std::string dirSeen;
    std::size_t maxBytesSeen = 0;
    std::size_t pieceSize = 4096;
    std::size_t cutAfter = std::string::npos; // a smaller cap than the caller's, to force a cut

private:
    std::string output_;
    RunStatus status_;
    ProcessRunner* previous_ = nullptr;
};

// One record in the emulator's form: header, ROM lines, then the line feed + carriage return.
std::string Record(const std::string& header, const std::vector<std::string>& roms = {}) {
    std::string r = header + "\n";
    for (const auto& rom : roms)
        r += rom + "\n";
    return r + "\r";
}

std::string Banner() {
    // The first line of output is skipped as a banner, up to its line feed.
    return "KiVo 0.9 set list\n";
}

// Returns the sorted file names in dats, or none if the folder does not exist.
std::vector<std::string> DatFiles(const TempDir& dir) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(dir / "dats"))
        return names;
    for (const auto& e : std::filesystem::directory_iterator(dir / "dats"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// ---- ROM line conversion ----

struct ConvertCase {
    std::string in;
    std::string out;
};

class ConvertRomLineTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertRomLineTest, FoldsBlankRunsIntoColons) {
    EXPECT_EQ(ConvertRomLine(GetParam().in), GetParam().out);
}

// Each run of blanks becomes one colon per 16 blanks or part of 16, so 16 blanks give one colon
// and 17 or 32 give two. A slash also becomes a colon, and a trailing blank leaves a trailing
// colon.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertRomLineTest,
    ::testing::Values(ConvertCase{"a.bin   1a2b3c4d", "a.bin:1a2b3c4d"},
                      ConvertCase{"a.bin 1a2b3c4d", "a.bin:1a2b3c4d"},
                      ConvertCase{"a.bin" + std::string(16, ' ') + "1a2b3c4d", "a.bin:1a2b3c4d"},
                      ConvertCase{"a.bin" + std::string(17, ' ') + "1a2b3c4d", "a.bin::1a2b3c4d"},
                      ConvertCase{"a.bin" + std::string(32, ' ') + "x", "a.bin::x"},
                      ConvertCase{"dir/a.bin  ff", "dir:a.bin:ff"}, ConvertCase{"a.bin 1a2b ", "a.bin:1a2b:"},
                      ConvertCase{"", ""}),
    [](const auto& info) {
        const auto& c = info.param;
        return CaseName(c.in, "gives", c.out);
    });

// ---- record cutting ----

TEST(CutListSetsRecords, NumbersRecordsInOutputOrderAndSkipsTheBanner) {
    // Records are numbered from 1 in output order. The header's bracket holds the set name, then
    // the optional parent: and BIOS: attributes, and the text before the bracket is the title.
    std::string out = Banner() + Record("First Game [one]", {"one.1a   11111111"}) +
                      Record("Second Game [two,parent:one]", {"two.1a  22222222", "one.1a  11111111"}) +
                      Record("Third Game [three,BIOS:bios1]", {"bios.bin 33333333", "three.1a 44444444"});
    auto records = CutListSetsRecords(out);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].gameNumber, 1);
    EXPECT_EQ(records[0].setName, "one");
    EXPECT_EQ(records[0].title, "First Game");
    EXPECT_FALSE(records[0].parent);
    EXPECT_FALSE(records[0].bios);
    EXPECT_EQ(records[0].romInfo, std::vector<std::string>{"one.1a:11111111"});

    EXPECT_EQ(records[1].gameNumber, 2);
    EXPECT_EQ(records[1].setName, "two");
    EXPECT_EQ(records[1].title, "Second Game");
    EXPECT_EQ(records[1].parent, "one");
    EXPECT_FALSE(records[1].bios);
    EXPECT_EQ(records[1].romInfo, (std::vector<std::string>{"two.1a:22222222", "one.1a:11111111"}));

    EXPECT_EQ(records[2].gameNumber, 3);
    EXPECT_EQ(records[2].bios, "bios1");
    EXPECT_FALSE(records[2].parent);
    EXPECT_EQ(records[2].romInfo.front(), "bios.bin:33333333");
}

TEST(CutListSetsRecords, ParentAndBiosTogether) {
    // Both attributes may follow the set name inside one bracket.
    auto records = CutListSetsRecords(Banner() + Record("Clone [cl,parent:pa,BIOS:bs]", {"x 1"}));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].setName, "cl");
    EXPECT_EQ(records[0].parent, "pa");
    EXPECT_EQ(records[0].bios, "bs");
}

TEST(CutListSetsRecords, TextAfterTheLastSeparatorIsNoRecord) {
    // 'B' has no closing LF CR, so it is dropped.
    auto records = CutListSetsRecords(Banner() + Record("A [a]", {"a 1"}) + "B [b]\nb 2\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].setName, "a");
}

TEST(CutListSetsRecords, OutputWithoutRecordsGivesNone) {
    // Without a record separator even a header and a ROM line give no record.
    for (std::string out : {"", "\n", "banner only", "banner\n", "banner\nA [a]\na 1\n"})
        EXPECT_TRUE(CutListSetsRecords(out).empty()) << out;
}

TEST(CutListSetsRecords, ALeadingLineFeedIsNotTheBannerEnd) {
    // The banner's line feed is searched from index 1: an output starting with "\n" still has
    // its first line skipped up to the next line feed.
    auto records = CutListSetsRecords("\nbanner\n" + Record("A [a]"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].setName, "a");
}

TEST(CutListSetsRecords, TitleLosesLineBreaksAndLeadingBlanks) {
    // A line break inside the title becomes a blank, and leading blanks are dropped.
    auto records = CutListSetsRecords(Banner() + Record("  Two\nLines [tl]"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].title, "Two Lines");
}

TEST(CutListSetsRecords, CrLfLineEndsDoNotReachTheValues) {
    // An emulator writing CR LF lines: the separator is the LF of one line end and the CR of
    // an empty line's.
    std::string out = "banner\r\n\r\nA Game [ag]\r\nag.1a  0a0b0c0d\r\n\r\nB Game [bg]\r\nbg.1a 1\r\n\r\n";
    auto records = CutListSetsRecords(out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].title, "A Game");
    // The CR of each line end is dropped from the ROM values.
    EXPECT_EQ(records[0].romInfo, std::vector<std::string>{"ag.1a:0a0b0c0d"});
    EXPECT_EQ(records[1].title, "B Game");
    EXPECT_EQ(records[1].romInfo, std::vector<std::string>{"bg.1a:1"});
}

TEST(CutListSetsRecords, AttributesAreTakenFromTheHeaderOnly) {
    // A ROM named like an attribute, or holding a comma, must not change the set's fields.
    auto records =
        CutListSetsRecords(Banner() + Record("Game [gm]", {"parent,1.bin 12345678", "BIOS.bin 9"}));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].setName, "gm");
    EXPECT_FALSE(records[0].parent);
    EXPECT_FALSE(records[0].bios);
    // A comma or an attribute-like name inside a ROM line passes into romInfo unchanged.
    EXPECT_EQ(records[0].romInfo, (std::vector<std::string>{"parent,1.bin:12345678", "BIOS.bin:9"}));
}

struct VerdictCase {
    std::string record;
    RecordVerdict verdict;
};

class JudgeRecordTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(JudgeRecordTest, DecidesWhetherAFileIsWritten) {
    auto records = CutListSetsRecords(Banner() + GetParam().record);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(JudgeRecord(records[0]), GetParam().verdict) << GetParam().record;
}

// An empty title, a header with no bracket, or an unclosed bracket give EmptyTitle. An empty set
// name, '..', or a name holding '/' or '\\' gives BadSetName.
INSTANTIATE_TEST_SUITE_P(
    Cases, JudgeRecordTest,
    ::testing::Values(VerdictCase{Record("Good [good]"), RecordVerdict::Write},
                      VerdictCase{Record(" [notitle]"), RecordVerdict::EmptyTitle},
                      VerdictCase{Record("[notitle]"), RecordVerdict::EmptyTitle},
                      VerdictCase{Record("No header at all"), RecordVerdict::EmptyTitle},
                      VerdictCase{Record("Open [never closed"), RecordVerdict::EmptyTitle},
                      VerdictCase{Record("Up [../evil]"), RecordVerdict::BadSetName},
                      VerdictCase{Record("Dir [a/b]"), RecordVerdict::BadSetName},
                      VerdictCase{Record("Back [a\\b]"), RecordVerdict::BadSetName},
                      VerdictCase{Record("Dots [..]"), RecordVerdict::BadSetName},
                      VerdictCase{Record("Empty []"), RecordVerdict::BadSetName},
                      VerdictCase{Record("Empty [,parent:x]"), RecordVerdict::BadSetName}),
    [](const auto& info) {
        const auto& c = info.param;
        // Cases are named after the header line only.
        return CaseName(c.record.substr(0, c.record.find('\n')));
    });

TEST(FormatDatFile, WritesTheLinesInOrder) {
    auto records =
        CutListSetsRecords(Banner() + Record("Some Title [abc,parent:xyz,BIOS:bb]", {"a.bin   1a2b3c4d"}));
    ASSERT_EQ(records.size(), 1u);
    // Lines come in a fixed order, each ending in CR LF. Parent and Bios appear only when the
    // record has them, and System is the value passed in.
    EXPECT_EQ(FormatDatFile(records[0], "ZN2"),
              "Name=abc\r\nDescription=Some Title\r\nGameNumber=1\r\nSystem=ZN2\r\n"
              "Parent=xyz\r\nBios=bb\r\nRomInfo=a.bin:1a2b3c4d\r\n"
              "Comments=none\r\n");
}

// ---- the game-type table ----

TEST(WriteGameTypeTable, WritesSeventyOneBoards) {
    TempDir dir;
    ASSERT_TRUE(WriteGameTypeTable(dir.Path()));
    auto text = dir.Read("gamenum.dat");
    ASSERT_TRUE(text);
    std::vector<std::string> lines;
    for (size_t start = 0; start < text->size();) {
        size_t end = text->find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        lines.push_back(text->substr(start, end - start));
        start = end + 2;
    }
    // The 72 lines are the section heading plus board numbers 1 to 71.
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(lines[0], "[Game type]");
    // Spot checks at both ends of each board range: for example, 8 to 21 are ZN2 and 26 to 29 are
    // RZ.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "ZN1"},  {7, "ZN1"},  {8, "ZN2"},  {21, "ZN2"}, {22, "ZN1"}, {23, "ZN1"}, {24, "ZN2"},
        {25, "ZN1"}, {26, "RZ"},  {29, "RZ"},  {30, "FX1"}, {38, "FX1"}, {39, "S11"}, {54, "S11"},
        {55, "KN1"}, {58, "KN1"}, {59, "S12"}, {63, "S12"}, {64, "TPS"}, {70, "TPS"}, {71, "ZN1"}};
    for (const auto& [n, board] : expected)
        EXPECT_EQ(lines[static_cast<size_t>(n)], std::to_string(n) + "=" + board);
    // Writing the table also creates the dats folder.
    EXPECT_TRUE(dir.Exists("dats"));
}

TEST(WriteGameTypeTable, ReportsAFileThatCannotBeCreated) {
    TempDir dir;
    // A regular file where the program directory should be makes gamenum.dat impossible to create,
    // and that is shown as a message.
    dir.Write("blocker", "a file where the program directory should be");
    RecordingMessageService messages;
    EXPECT_FALSE(WriteGameTypeTable(dir / "blocker/"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "gamenum.dat was not created");
}

// ---- the whole generation ----

class GenerateDatsTest : public ::testing::Test {
protected:
    TempDir dir;
    RecordingMessageService messages;
};

TEST_F(GenerateDatsTest, WritesOneDatPerRecordAndTheTable) {
    // Blank ROM lines are skipped and leading blanks dropped before conversion. No table exists
    // yet, so one with the defaults is written and both games get System=ZN1.
    CannedRunner runner(
        Banner() + Record("Some Title [abc,parent:xyz]", {"abc.1a    1a2b3c4d", "", "  xyz.2 0000ffff"}) +
        Record("Title [xyz,BIOS:bios1]", {"bios1.bin 01020304", "xyz.2 0000ffff"}));
    DatGenerationStats stats;
    ASSERT_TRUE(GenerateDats(dir.Path(), &stats));
    // The emulator is run as 'kivo --list-sets' from the program directory.
    EXPECT_EQ(runner.argvSeen, (std::vector<std::string>{"kivo", "--list-sets"}));
    EXPECT_EQ(runner.dirSeen, dir.Path());
    EXPECT_EQ(stats.records, 2);
    EXPECT_EQ(stats.written, 2);
    EXPECT_EQ(DatFiles(dir), (std::vector<std::string>{"abc.dat", "xyz.dat"}));
    EXPECT_EQ(*dir.Read("dats/abc.dat"),
              "Name=abc\r\nDescription=Some Title\r\nGameNumber=1\r\nSystem=ZN1\r\n"
              "Parent=xyz\r\nRomInfo=abc.1a:1a2b3c4d\r\nRomInfo=xyz.2:0000ffff\r\n"
              "Comments=none\r\n");
    EXPECT_EQ(*dir.Read("dats/xyz.dat"),
              "Name=xyz\r\nDescription=Title\r\nGameNumber=2\r\nSystem=ZN1\r\n"
              "Bios=bios1\r\nRomInfo=bios1.bin:01020304\r\nRomInfo=xyz.2:0000ffff\r\n"
              "Comments=none\r\n");
    EXPECT_TRUE(dir.Exists("gamenum.dat"));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(GenerateDatsTest, DeletesOnlyFilesEndingInDat) {
    for (const char* name : {"old.dat", "notes.txt", "GAME.DAT", "game.dat.bak", ".dat"})
        dir.Write(std::string("dats/") + name, "x");
    CannedRunner runner(Banner() + Record("New [new]", {"n 1"}));
    ASSERT_TRUE(GenerateDats(dir.Path()));
    // '.dat' counts as ending in .dat here and is deleted, while GAME.DAT and game.dat.bak stay.
    EXPECT_EQ(DatFiles(dir), (std::vector<std::string>{"GAME.DAT", "game.dat.bak", "new.dat", "notes.txt"}));
}

TEST_F(GenerateDatsTest, NumbersBeyondTheTableGetAnEmptySystem) {
    std::string out = Banner();
    for (int i = 1; i <= 72; ++i)
        out += Record("Game " + std::to_string(i) + " [g" + std::to_string(i) + "]", {"f 1"});
    CannedRunner runner(out);
    ASSERT_TRUE(GenerateDats(dir.Path()));
    // Game numbers follow the record order and take their board from the table; 72 lies past the
    // table's last key, 71, and gets an empty System.
    EXPECT_NE(dir.Read("dats/g26.dat")->find("\r\nSystem=RZ\r\n"), std::string::npos);
    EXPECT_NE(dir.Read("dats/g71.dat")->find("\r\nSystem=ZN1\r\n"), std::string::npos);
    EXPECT_NE(dir.Read("dats/g72.dat")->find("\r\nGameNumber=72\r\nSystem=\r\n"), std::string::npos);
}

TEST_F(GenerateDatsTest, KeepsAUserTableAndRewritesOneWithoutKeyOne) {
    // A table whose key 1 has a value is kept and used as it stands. One whose key 1 is empty is
    // rewritten with the default table, heading included.
    dir.Write("gamenum.dat", "[Game type]\r\n1=TPS\r\n2=S12\r\n");
    {
        CannedRunner runner(Banner() + Record("A [a]") + Record("B [b]"));
        ASSERT_TRUE(GenerateDats(dir.Path()));
    }
    EXPECT_EQ(*dir.Read("gamenum.dat"), "[Game type]\r\n1=TPS\r\n2=S12\r\n");
    EXPECT_NE(dir.Read("dats/b.dat")->find("System=S12\r\n"), std::string::npos);

    dir.Write("gamenum.dat", "[Game Type]\r\n1=\r\n2=S12\r\n");
    {
        CannedRunner runner(Banner() + Record("A [a]") + Record("B [b]"));
        ASSERT_TRUE(GenerateDats(dir.Path()));
    }
    EXPECT_EQ(dir.Read("gamenum.dat")->substr(0, 25), "[Game type]\r\n1=ZN1\r\n2=ZN1");
    EXPECT_NE(dir.Read("dats/b.dat")->find("System=ZN1\r\n"), std::string::npos);
}

TEST_F(GenerateDatsTest, EmptyTitleUsesUpItsNumberAndUnsafeNamesWriteNothing) {
    // The skipped record still uses up number 1, so 'Kept', the fourth record, gets GameNumber=4.
    // Refused names are listed in stats in output order.
    CannedRunner runner(Banner() + Record(" [skipped]") + Record("Escape [../outside]") +
                        Record("Slash [a/b]") + Record("Kept [kept]"));
    DatGenerationStats stats;
    ASSERT_TRUE(GenerateDats(dir.Path(), &stats));
    EXPECT_EQ(DatFiles(dir), std::vector<std::string>{"kept.dat"});
    EXPECT_NE(dir.Read("dats/kept.dat")->find("GameNumber=4\r\n"), std::string::npos);
    EXPECT_EQ(stats.refused, (std::vector<std::string>{"../outside", "a/b"}));
    EXPECT_FALSE(dir.Exists("outside.dat"));
    EXPECT_FALSE(dir.Exists("dats/a"));
}

TEST_F(GenerateDatsTest, EmulatorThatCannotRunLeavesDatsEmpty) {
    dir.Write("dats/old.dat", "x");
    // Old dat files are deleted before the run, so a failed start leaves dats empty and shows a
    // Stop message.
    CannedRunner runner("", RunStatus::StartFailed);
    EXPECT_FALSE(GenerateDats(dir.Path()));
    EXPECT_TRUE(DatFiles(dir).empty());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Failed to run command line");
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Stop);
}

TEST_F(GenerateDatsTest, PipeFailureIsReported) {
    CannedRunner runner("", RunStatus::PipeFailed);
    EXPECT_FALSE(GenerateDats(dir.Path()));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Failed to create pipe");
    // A pipe failure is shown with no icon.
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::None);
}

TEST_F(GenerateDatsTest, ASetListCutByTheCapIsReportedNotPassedOffAsWhole) {
    const std::string whole =
        Banner() + Record("A [a]", {"a.1 00000001"}) + Record("B [b]", {"b.1 00000002"});
    CannedRunner runner(whole);
    // The cap leaves room for the largest collections: 40,000 sets of 30 ROM lines of 40 bytes.
    ASSERT_TRUE(GenerateDats(dir.Path()));
    EXPECT_EQ(DatFiles(dir), (std::vector<std::string>{"a.dat", "b.dat"}));
    // 40,000 × 30 × 40 is 48,000,000 bytes, the least the cap may be.
    EXPECT_GE(runner.maxBytesSeen, std::size_t{40000} * 30 * 40);
    EXPECT_TRUE(messages.messages.empty());

    // Cut inside the second record: the first is written, the cut is reported.
    runner.cutAfter = whole.size() - 5;
    DatGenerationStats stats;
    EXPECT_TRUE(GenerateDats(dir.Path(), &stats));
    EXPECT_TRUE(stats.truncated);
    EXPECT_EQ(DatFiles(dir), std::vector<std::string>{"a.dat"});
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, SetListCutMessage(runner.maxBytesSeen));
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Warning);
}

TEST_F(GenerateDatsTest, UnwritableTableLeavesSystemEmpty) {
    // A directory where gamenum.dat should be: the table cannot be written or read.
    std::filesystem::create_directories(dir / "gamenum.dat");
    CannedRunner runner(Banner() + Record("A [a]"));
    ASSERT_TRUE(GenerateDats(dir.Path()));
    EXPECT_NE(dir.Read("dats/a.dat")->find("\r\nSystem=\r\n"), std::string::npos);
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages.back().text, "gamenum.dat was not created");
}

#include "DatGenerationStreamTest.inc"

} // namespace
