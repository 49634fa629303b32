#include "platform/PosixProcessRunner.h"
#include "app/ProcessRunner.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<std::string> Sh(const std::string& script) {
    return {"sh", "-c", script};
}

// A payload whose every position differs from its neighbours', so a lost or doubled chunk shows.
std::string Pattern(size_t n) {
    std::string s;
    s.reserve(n);
    for (size_t i = 0; i < n; ++i)
        s += static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return s;
}

struct CaptureCase {
    const char* name;
    std::string script;
    std::string expected;
};

class CaptureTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureTest, ReadsTheOnePipeInOrderUntilEndOfFile) {
    SpawnCapture c = SpawnCaptured(Sh(GetParam().script), "", "", kMaxCapturedOutput);
    EXPECT_EQ(c.status, SpawnStatus::Ok);
    EXPECT_FALSE(c.truncated);
    EXPECT_EQ(c.output, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Runner, CaptureTest,
    ::testing::Values(
        CaptureCase{"Nothing", "exit 3", ""},
        CaptureCase{"StdoutAndStderrInterleaved",
                    "printf 'out1\\n'; printf 'err1\\n' >&2; printf 'out2\\n'; printf 'err2' >&2",
                    "out1\nerr1\nout2\nerr2"},
        CaptureCase{"StderrOnly", "printf 'only on stderr\\n' >&2", "only on stderr\n"},
        CaptureCase{"NoFinalLineFeed", "printf 'no line feed at the end'", "no line feed at the end"},
        CaptureCase{"ManyChunksJoined", "printf '%s' '" + Pattern(70000) + "'", Pattern(70000)},
        CaptureCase{"StdinIsEmpty", "cat; printf done", "done"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Runner, CapKeepsTheFirstBytesAndDrainsTheRestSoTheChildEnds) {
    // The child writes far more than a pipe holds; if the rest were not read it would block forever.
    SpawnCapture c = SpawnCaptured(Sh("head -c 3000000 /dev/zero | tr '\\0' x; printf tail"), "", "", 1000);
    EXPECT_EQ(c.status, SpawnStatus::Ok);
    EXPECT_TRUE(c.truncated);
    EXPECT_EQ(c.output, std::string(1000, 'x'));
}

// Peak resident memory of this process in KiB, from the kernel's high-water mark; the mark is
// set back to the current size first where the kernel allows it.
long PeakRssKiB(bool reset) {
    if (reset) {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
    }
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

TEST(Runner, CaptureMemoryStaysNearTheCapWhileAFloodIsRead) {
    // 200 MB of one-letter lines: the capture keeps the first 16 MiB as it reads, so the peak
    // grows by about the cap, never by the flood.
    const long before = PeakRssKiB(true);
    ASSERT_GT(before, 0);
    SpawnCapture c = SpawnCaptured(Sh("yes a | head -c 200000000"), "", "", kMaxCapturedOutput);
    const long grown = PeakRssKiB(false) - before;
    EXPECT_EQ(c.status, SpawnStatus::Ok);
    EXPECT_TRUE(c.truncated);
    ASSERT_EQ(c.output.size(), kMaxCapturedOutput);
    EXPECT_EQ(c.output.substr(c.output.size() - 4), "a\na\n");
    EXPECT_LE(c.output.capacity(), kMaxCapturedOutput);
    RecordProperty("PeakGrowthKiB", std::to_string(grown));
    std::printf("capture of a 200 MB flood: peak resident memory grew by %ld KiB\n", grown);
#ifndef __SANITIZE_ADDRESS__ // the sanitizer's shadow and quarantine grow with every allocation
    EXPECT_LT(grown, static_cast<long>(kMaxCapturedOutput / 1024 + 8 * 1024))
        << "peak grew by " << grown << " KiB";
#endif
}

TEST(Runner, RunEndsWhenTheChildExitsThoughAHelperHoldsThePipe) {
    // The helper keeps the pipe's write end for ten minutes; the capture must not wait for it
    // (ctest's timeout would fail the test). What the child wrote before its exit is all there.
    SpawnCapture c =
        SpawnCaptured(Sh("printf 'before\\n'; sleep 600 & echo \"helper $!\"; printf after; exit 4"), "", "",
                      kMaxCapturedOutput);
    EXPECT_EQ(c.status, SpawnStatus::Ok);
    EXPECT_EQ(c.exitCode, 4);
    const size_t at = c.output.find("helper ");
    ASSERT_NE(at, std::string::npos) << c.output;
    const pid_t helper = static_cast<pid_t>(std::stol(c.output.substr(at + 7)));
    ASSERT_GT(helper, 1);
    EXPECT_EQ(::kill(helper, 0), 0); // the helper outlived the run
    ::kill(helper, SIGKILL);
    EXPECT_EQ(c.output, "before\nhelper " + std::to_string(helper) + "\nafter");
}

TEST(Runner, ExitStatusIsReported) {
    EXPECT_EQ(SpawnCaptured(Sh("exit 3"), "", "", 10).exitCode, 3);
    EXPECT_EQ(SpawnCaptured(Sh("kill -9 $$"), "", "", 10).exitCode, -1);
}

TEST(Runner, OutputOfExactlyTheCapIsNotTruncated) {
    SpawnCapture c = SpawnCaptured(Sh("printf 12345"), "", "", 5);
    EXPECT_FALSE(c.truncated);
    EXPECT_EQ(c.output, "12345");
}

TEST(Runner, MissingExecutableFailsToStartInBothModes) {
    TempDir dir;
    EXPECT_EQ(SpawnAndWait({"no-such-program-kivo-test"}, dir.Path(), dir.Path()), SpawnStatus::StartFailed);
    SpawnCapture c = SpawnCaptured({"no-such-program-kivo-test"}, dir.Path(), dir.Path(), 100);
    EXPECT_EQ(c.status, SpawnStatus::StartFailed);
    EXPECT_EQ(SpawnAndWait({}, dir.Path(), ""), SpawnStatus::StartFailed);
    // A file that is there but cannot be executed.
    dir.Write("notexec", "#!/bin/sh\n");
    EXPECT_EQ(SpawnAndWait({"notexec"}, dir.Path(), ""), SpawnStatus::StartFailed);
}

class ProgramDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A program directory with a blank in its name holding a tool that says where it runs.
        path_ = dir_.Path() + "my programs/";
        std::string script =
            dir_.Write("my programs/sh", "#!/bin/sh\nprintf 'program-dir sh in %s' \"$(pwd)\"\n");
        ::chmod(script.c_str(), 0755);
    }
    TempDir dir_;
    std::string path_;
};

TEST_F(ProgramDirTest, ProgramDirectoryComesBeforePathAndIsTheWorkingDirectory) {
    SpawnCapture c = SpawnCaptured({"sh"}, path_, path_, 1000);
    EXPECT_EQ(c.output, "program-dir sh in " + path_.substr(0, path_.size() - 1));
    ASSERT_TRUE(FindExecutable("sh", path_));
    EXPECT_EQ(*FindExecutable("sh", path_), path_ + "sh");
}

TEST_F(ProgramDirTest, RelativeProgramDirectoryStillFindsTheToolAfterTheChangeOfDirectory) {
    char cwd[4096];
    ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
    ASSERT_EQ(::chdir(dir_.Path().c_str()), 0);
    SpawnCapture c = SpawnCaptured({"sh"}, "my programs/", "my programs/", 1000);
    ASSERT_EQ(::chdir(cwd), 0);
    EXPECT_EQ(c.status, SpawnStatus::Ok);
    EXPECT_EQ(c.output, "program-dir sh in " + path_.substr(0, path_.size() - 1));
}

TEST_F(ProgramDirTest, PathIsSearchedWhenTheProgramDirectoryLacksTheName) {
    SpawnCapture c = SpawnCaptured({"printf", "%s|%s", "a b", "\"q\" $x"}, path_, path_, 1000);
    EXPECT_EQ(c.status, SpawnStatus::Ok);
    // Arguments arrive unchanged: no shell splits or expands them.
    EXPECT_EQ(c.output, "a b|\"q\" $x");
}

TEST_F(ProgramDirTest, PlainRunWaitsAndRunsInTheWorkingDirectory) {
    EXPECT_EQ(SpawnAndWait({"/bin/sh", "-c", "sleep 0.2; echo done > marker; exit 7"}, path_, path_),
              SpawnStatus::Ok);
    EXPECT_EQ(TempDir::ReadFile(path_ + "marker").value_or(""), "done\n");
}

TEST(Runner, NoDescriptorBeyondStandardErrorReachesTheChild) {
    int devnull = ::open("/dev/null", O_RDONLY); // deliberately without close-on-exec
    ASSERT_GE(devnull, 0);
    int leaked = ::fcntl(devnull, F_DUPFD, 57);
    ASSERT_GE(leaked, 57);
    std::string check =
        "if [ -e /proc/self/fd/" + std::to_string(leaked) + " ]; then printf leaked; else printf clean; fi";
    SpawnCapture c = SpawnCaptured(Sh(check), "", "", 100);
    EXPECT_EQ(c.output, "clean");
    // The plain run as well: the child reports through a file.
    TempDir dir;
    SpawnAndWait(Sh(check + " > result"), "", dir.Path());
    EXPECT_EQ(dir.Read("result").value_or(""), "clean");
    ::close(leaked);
    ::close(devnull);
}

TEST(RunnerWrapper, MessagesOnFailureAndOutputOnSuccess) {
    RecordingMessageService messages;
    TempDir dir;
    std::string output = "stale";
    EXPECT_FALSE(RunCaptured({"no-such-program-kivo-test"}, dir.Path(), output));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Failed to run command line");
    EXPECT_EQ(messages.messages[0].caption, "");
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Stop);
    EXPECT_TRUE(output.empty());

    EXPECT_TRUE(RunCaptured(Sh("pwd"), dir.Path(), output));
    EXPECT_EQ(output, dir.Path().substr(0, dir.Path().size() - 1) + "\n");
    EXPECT_EQ(messages.messages.size(), 1u);

    CapturedOutput cut = RunCapturedWithMessages(Sh("printf 0123456789"), dir.Path(), 4);
    EXPECT_EQ(cut.status, RunStatus::Ok);
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.output, "0123");
}

// A runner installed by a test replaces the real one until it is taken out again.
class CountingRunner : public ProcessRunner {
public:
    RunStatus RunAndWait(const std::vector<std::string>&, const std::string&, const std::string&) override {
        ++runs;
        return RunStatus::StartFailed;
    }
    CapturedOutput RunCaptured(const std::vector<std::string>&, const std::string&, const std::string&,
                               std::size_t) override {
        ++runs;
        CapturedOutput o;
        o.status = RunStatus::PipeFailed;
        return o;
    }
    int runs = 0;
};

TEST(RunnerWrapper, InstalledRunnerIsUsedAndPipeFailureIsReported) {
    RecordingMessageService messages;
    CountingRunner counting;
    ProcessRunner* previous = SetProcessRunner(&counting);
    std::string output;
    EXPECT_FALSE(RunCaptured({"anything"}, "/", output));
    SetProcessRunner(nullptr);
    EXPECT_EQ(&CurrentProcessRunner(), previous);
    EXPECT_EQ(counting.runs, 1);
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"Failed to create pipe"});
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(messages.messages[0].caption, "");
}

} // namespace
