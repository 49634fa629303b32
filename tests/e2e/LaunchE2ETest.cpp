// kivogui-cli command-line / run against the stand-in emulator in a program directory whose
// name holds a blank.

#include "launch/DebugLog.h"
#include "launch/LaunchGame.h"
#include "platform/PosixProcessRunner.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Directory of the built binaries with a trailing slash; it is empty when KIVO_BIN_DIR is unset,
// and SetUp then skips the suite.
std::string BinDir() {
    const char* dir = std::getenv("KIVO_BIN_DIR");
    return dir ? std::string(dir) + "/" : std::string();
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Keeps the earlier value, if there was one, so the destructor can put it back, or unset the
    // variable when there was none.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Kept as a pointer; every caller here passes a string literal, which outlives the object.
    const char* name_;
    std::optional<std::string> old_;
};

// Splits at line feeds. A final line feed adds no empty line, and an empty text gives no lines at
// all.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

class LaunchE2E : public ::testing::Test {
protected:
    // Each test gets a program directory with a blank in its name, two dats (sfex as game 100,
    // tekken as game 7) and a default emulator config. The emulator itself is copied only by tests
    // that call InstallStandIn.
    void SetUp() override {
        if (BinDir().empty())
            GTEST_SKIP() << "KIVO_BIN_DIR is not set";
        prog_ = dir_.Path() + "kivo home/";
        dir_.Write("kivo home/dats/sfex.dat",
                   "Name=sfex\r\nDescription=Street Fighter EX\r\nGameNumber=100\r\n");
        dir_.Write("kivo home/dats/other.dat", "Name=tekken\r\nGameNumber=7\r\n");
        dir_.Write("kivo home/kcfg/defaultkivo.cfg", "--use-sound=yes\r\n");
    }
    void InstallStandIn() {
        fs::copy_file(BinDir() + "kivo", prog_ + "kivo", fs::copy_options::overwrite_existing);
        fs::permissions(prog_ + "kivo", fs::perms::owner_all);
    }
    SpawnCapture Cli(std::vector<std::string> args) {
        args.insert(args.begin(), {BinDir() + "kivogui-cli", "--program-dir", prog_});
        return SpawnCaptured(args, "", dir_.Path(), 64u << 20);
    }
    // Each time the copied emulator runs, it adds one line to this log; the result is empty when
    // it never ran.
    std::string RunsLog() { return TempDir::ReadFile(prog_ + "standin-runs.log").value_or(""); }

    TempDir dir_;
    std::string prog_;
};

// A game file that cannot be written (here a file where rcfg/ belongs; root ignores permission
// bits): run names the file, exits 1 and does not start the emulator.
TEST_F(LaunchE2E, RunWithUnwritableGameFilesStartsNothing) {
    InstallStandIn();
    // A regular file named rcfg stops the renderer config file from being created beneath it.
    dir_.Write("kivo home/rcfg", "a file, not a directory");
    for (const char* mode : {"", "--run-now"}) {
        SCOPED_TRACE(mode);
        std::vector<std::string> args{"run", "sfex"};
        if (*mode)
            args.push_back(mode);
        SpawnCapture run = Cli(args);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        // Without --run-now the renderer file is named after the set; with it, the temp prefix is
        // used.
        const std::string file = *mode ? "rcfg/tempD3D.cfg" : "rcfg/sfexD3D.cfg";
        EXPECT_NE(run.output.find(file + " could not be written"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("kivo stand-in"), std::string::npos) << run.output;
    }
    // The log stays empty because neither mode started the emulator.
    EXPECT_EQ(RunsLog(), "");
}

TEST_F(LaunchE2E, RunStartsTheStandInWithTheExactArguments) {
    InstallStandIn();
    SpawnCapture printed = Cli({"command-line", "sfex", "--server", "--connect", "10.1.2.3"});
    ASSERT_EQ(printed.exitCode, 0) << printed.output;
    // Arguments that contain the program directory are quoted because that path holds a blank. The
    // game number comes first, then the config file, the renderer module, the renderer config and
    // the network options.
    const std::string expectedText = "kivo 100 \"--use-config-file=" + prog_ +
                                     "kcfg/defaultkivo.cfg\" \"--renderer=" + prog_ +
                                     "d3d_renderer.kvo\" \"--use-renderer-cfg-file=" + prog_ +
                                     "rcfg/sfexD3D.cfg\" --netgame-server --netgame-connect=10.1.2.3";
    EXPECT_EQ(printed.output, expectedText + "\n");

    SpawnCapture run = Cli({"run", "sfex", "--server", "--connect", "10.1.2.3"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> lines = SplitLines(run.output);
    ASSERT_GE(lines.size(), 2u) << run.output;
    // run prints the command line first and then passes the emulator's output through.
    EXPECT_EQ(lines[0], expectedText);
    EXPECT_EQ(lines[1], "kivo stand-in: game 100");
    EXPECT_NE(run.output.find("rcfg/sfexD3D.cfg : exists, parses"), std::string::npos) << run.output;
    // The emulator received each argument separately, with none of the display quotes.
    EXPECT_EQ(RunsLog(), "100\t--use-config-file=" + prog_ + "kcfg/defaultkivo.cfg\t--renderer=" + prog_ +
                             "d3d_renderer.kvo\t--use-renderer-cfg-file=" + prog_ +
                             "rcfg/sfexD3D.cfg\t--netgame-server\t--netgame-connect=10.1.2.3\n");
    // Run and save stored the game's configuration.
    EXPECT_TRUE(fs::exists(prog_ + "kgcfg/sfex.cfg"));
}

TEST_F(LaunchE2E, RunNowNamesTheTempFileAndStoredRendererIsFollowedOtherwise) {
    InstallStandIn();
    // The stored config selects a different renderer, and Specific=1 switches to the game's own
    // kcfg file instead of the default.
    dir_.Write("kivo home/kgcfg/tekken.cfg",
               "[Plugins]\r\nController=0\r\nRenderer=Glide\r\nTrainer=0\r\n[Config]\r\nSpecific=1\r\n");
    ASSERT_EQ(Cli({"run", "tekken", "--run-now"}).exitCode, 0);
    ASSERT_EQ(Cli({"run", "tekken"}).exitCode, 0);
    std::vector<std::string> runs = SplitLines(RunsLog());
    ASSERT_EQ(runs.size(), 2u);
    // Both runs agree up to the renderer file name, which is the only part that changes with
    // --run-now.
    const std::string common = "7\t--use-config-file=" + prog_ + "kcfg/tekkenkivo.cfg\t--renderer=" + prog_ +
                               "glide_renderer.kvo\t--use-renderer-cfg-file=" + prog_ + "rcfg/";
    EXPECT_EQ(runs[0], common + "tempGlide.cfg");
    EXPECT_EQ(runs[1], common + "tekkenGlide.cfg");
}

TEST_F(LaunchE2E, NoisyEmulatorOutputPassesThroughWhole) {
    InstallStandIn();
    // Asks the emulator copy for 300000 bytes of output, to show that run passes it on without
    // cutting it short.
    ScopedEnv noisy("KIVO_STANDIN_OUTPUT", "large:300000");
    SpawnCapture run = Cli({"run", "sfex"});
    ASSERT_EQ(run.exitCode, 0);
    size_t reportEnd = run.output.find("sfexD3D.cfg : exists");
    ASSERT_NE(reportEnd, std::string::npos);
    // Everything after the line feed that ends the report line is emulator output, and its size
    // must be exactly the amount requested.
    size_t tail = run.output.find('\n', reportEnd) + 1;
    EXPECT_EQ(run.output.size() - tail, 300000u);
}

TEST_F(LaunchE2E, StandInOnStderrOnlyAndWithoutFinalLineFeed) {
    InstallStandIn();
    {
        ScopedEnv mode("KIVO_STANDIN_OUTPUT", "stderr");
        SpawnCapture run = Cli({"run", "sfex"});
        // Output written only to standard error is still captured.
        EXPECT_NE(run.output.find("kivo stand-in: game 100\n"), std::string::npos);
    }
    {
        // Report lines alternate between the two streams and still arrive in the order written.
        ScopedEnv mode("KIVO_STANDIN_OUTPUT", "interleaved");
        SpawnCapture run = Cli({"run", "sfex", "--server"});
        std::vector<std::string> lines = SplitLines(run.output);
        ASSERT_GE(lines.size(), 6u) << run.output;
        EXPECT_EQ(lines[1], "kivo stand-in: game 100");
        // rfind with position 0 checks only the start of each line, since the values after the
        // prefix contain the temp path.
        EXPECT_EQ(lines[2].rfind("  --use-config-file=", 0), 0u);
        EXPECT_EQ(lines[3].rfind("  --renderer=", 0), 0u);
        EXPECT_EQ(lines[4].rfind("  --use-renderer-cfg-file=", 0), 0u);
        EXPECT_EQ(lines[5], "  --netgame-server");
    }
    {
        ScopedEnv mode("KIVO_STANDIN_OUTPUT", "no-newline");
        SpawnCapture run = Cli({"run", "sfex"});
        ASSERT_FALSE(run.output.empty());
        // The captured output ends as the emulator left it, with no line feed added.
        EXPECT_NE(run.output.back(), '\n');
    }
}

// Captured runs of the real stand-in: the whole output in one message box, and one debug log
// entry per run, appended oldest first.
TEST_F(LaunchE2E, CapturedRunsShowTheOutputAndLogThreeEntriesOldestFirst) {
    InstallStandIn();
    RecordingMessageService messages;
    std::vector<std::string> bodies;
    for (int number : {100, 7, 12}) {
        LaunchRequest r;
        r.gameNumber = number;
        r.setName = "sfex";
        r.rendererPrefix = "temp";
        // LaunchGame is called directly, with output shown and the log written. The set name and
        // renderer prefix stay fixed while the game number changes.
        LaunchOutcome o = LaunchGame(prog_, r, /*showOutput=*/true, /*writeLog=*/true);
        ASSERT_EQ(o.status, RunStatus::Ok);
        ASSERT_FALSE(messages.messages.empty());
        EXPECT_EQ(messages.messages.back().text, o.output);
        EXPECT_EQ(messages.messages.back().caption, "");
        EXPECT_NE(o.output.find("kivo stand-in: game " + std::to_string(number) + "\n"), std::string::npos)
            << o.output;
        std::string output;
        for (char c : o.output)
            output += c == '\n' ? std::string("\r\n") : std::string(1, c);
        // One log entry after its date line: 55 dashes, the command text, a blank line, the
        // converted output and a final CRLF.
        bodies.push_back(std::string(55, '-') + "\r\n" + o.command.text + "\r\n\r\n" + output + "\r\n");
    }
    EXPECT_EQ(messages.messages.size(), 3u);
    EXPECT_EQ(SplitLines(RunsLog()).size(), 3u);

    const std::string log = TempDir::ReadFile(DebugLogPath(prog_)).value_or("");
    const std::regex dateLine("[A-Z][a-z]+ [0-3][0-9], [0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-5][0-9]\r\n");
    size_t pos = 0;
    for (const std::string& body : bodies) {
        std::smatch m;
        // Each entry must begin exactly at pos with a date line and its body must follow directly;
        // match_continuous rules out skipping any text.
        ASSERT_TRUE(std::regex_search(log.cbegin() + static_cast<std::ptrdiff_t>(pos), log.cend(), m,
                                      dateLine, std::regex_constants::match_continuous))
            << log.substr(pos);
        pos += static_cast<size_t>(m.length());
        ASSERT_EQ(log.compare(pos, body.size(), body), 0) << log.substr(pos);
        pos += body.size();
    }
    // No bytes may remain after the third entry.
    EXPECT_EQ(pos, log.size());
}

TEST_F(LaunchE2E, MissingEmulatorFailsWithTheMessage) {
    // With PATH limited to system directories and no copied emulator, there is nothing to start.
    ScopedEnv path("PATH", "/usr/bin:/bin");
    SpawnCapture run = Cli({"run", "sfex"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Error: Failed to run command line"), std::string::npos) << run.output;
    // The absence of the runs log shows the emulator never ran.
    EXPECT_FALSE(fs::exists(prog_ + "standin-runs.log"));
}

TEST_F(LaunchE2E, ControllerMessagesGoToStandardErrorAndTheOptionsAreLeftOut) {
    // Controller=1 asks for a controller plugin. With neither its config nor its module present,
    // messages are printed and the controller options are left out.
    dir_.Write("kivo home/kgcfg/sfex.cfg",
               "[Plugins]\r\nController=1\r\nRenderer=D3D\r\nTrainer=0\r\n[Config]\r\nSpecific=0\r\n");
    SpawnCapture printed = Cli({"command-line", "sfex"});
    EXPECT_EQ(printed.exitCode, 0);
    EXPECT_NE(printed.output.find("No controller config file found: "), std::string::npos);
    EXPECT_NE(printed.output.find("No controller plugin found: "), std::string::npos);
    EXPECT_NE(printed.output.find("Unable to use controller plugin: Reverting to default controller.kvo"),
              std::string::npos);
    EXPECT_EQ(printed.output.find("--controller="), std::string::npos);

    // Once both files exist, the controller options are added, quoted because of the blank in the
    // path.
    dir_.Write("kivo home/pcfg/sfexcp.cfg", "[General]\r\n");
    dir_.Write("kivo home/pcfg/controller.kvo", "module");
    printed = Cli({"command-line", "sfex"});
    EXPECT_NE(printed.output.find(" \"--controller=" + prog_ +
                                  "pcfg/controller.kvo\" \"--use-controller-cfg-file=" + prog_ +
                                  "pcfg/sfexcp.cfg\"\n"),
              std::string::npos)
        << printed.output;
}

struct UsageCase {
    std::vector<std::string> args;
    int exitCode;
};

// Reuses the LaunchE2E setup, so the dats exist but no emulator is installed; command-line works
// without one.
class LaunchUsage : public LaunchE2E, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(LaunchUsage, ExitStatus) {
    SpawnCapture r = Cli(GetParam().args);
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.output;
}

// Usage errors give 2: a missing set, an unknown option, a second set, or --connect without a
// value. An unknown set or a name containing a path gives 1, and command-line with --run-now
// succeeds.
INSTANTIATE_TEST_SUITE_P(E2E, LaunchUsage,
                         ::testing::Values(UsageCase{{"command-line"}, 2}, UsageCase{{"run"}, 2},
                                           UsageCase{{"command-line", "sfex", "--bogus"}, 2},
                                           UsageCase{{"command-line", "sfex", "tekken"}, 2},
                                           UsageCase{{"command-line", "sfex", "--connect"}, 2},
                                           UsageCase{{"command-line", "nosuch"}, 1},
                                           UsageCase{{"command-line", "../sfex"}, 1},
                                           UsageCase{{"run", "nosuch"}, 1},
                                           UsageCase{{"command-line", "tekken", "--run-now"}, 0}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
