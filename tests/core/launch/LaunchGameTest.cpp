/*
 * Tests how BuildLaunchCommand turns a LaunchRequest into the emulator's argument vector and a
 * quoted text form, and how LaunchGame runs that command through the ProcessRunner installed with
 * SetProcessRunner. The arguments come in a fixed order: program, game number, option file,
 * renderer plugin and its file, controller plugin and file, then network options. LaunchGame calls
 * the hide and show hooks around each run and either shows captured output in a message box or
 * hands it to an output hook. It appends a debug log entry only when output is both captured and
 * logged.
 */
#include "launch/LaunchGame.h"
#include "launch/DebugLog.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A program directory with a blank in its name: every path argument holds it, and the text form
// must quote exactly those arguments.
class LaunchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // s_ ends in a slash, and every expected path below is this string concatenated with a
        // relative path, the blank included.
        s_ = dir_.Path() + "my kivo/";
        // Only the default options file exists, which is enough for a command to be built when no
        // controller is requested.
        dir_.Write("my kivo/kcfg/defaultkivo.cfg", "--use-sound=1\r\n");
    }
    // Lets each controller case create neither, either or both of the two files the controller
    // check looks for.
    void AddControllerFiles(bool config, bool plugin) {
        if (config)
            dir_.Write("my kivo/pcfg/sfexcp.cfg", "[General]\r\n");
        if (plugin)
            dir_.Write("my kivo/pcfg/controller.kvo", "plugin");
    }
    // Unset fields keep their defaults, which the first test shows add no controller,
    // game-specific or network arguments.
    static LaunchRequest Request(int number, const std::string& set, const std::string& prefix, int index) {
        LaunchRequest r;
        r.gameNumber = number;
        r.setName = set;
        r.rendererPrefix = prefix;
        r.rendererIndex = index;
        return r;
    }
    LaunchCommand Build(const LaunchRequest& r) {
        // A refused request gives nullopt; value_or then returns an empty command so the
        // comparisons fail without dereferencing an empty optional.
        std::optional<LaunchCommand> cmd = BuildLaunchCommand(s_, r);
        EXPECT_TRUE(cmd.has_value());
        return cmd.value_or(LaunchCommand{});
    }
    // The text form of a path argument below the program directory: quoted for the blank.
    std::string Q(const std::string& option, const std::string& rel) const {
        // Q("--renderer=", "d3d_renderer.kvo") gives a double quote, the option, s_, the relative
        // path and a closing quote, so the option name sits inside the quotes too.
        return "\"" + option + s_ + rel + "\"";
    }

    TempDir dir_;
    std::string s_;
    RecordingMessageService messages_;
};

TEST_F(LaunchFixture, RunNowOnTheDefaultFiles) {
    // Prefix "temp", index 0 and no game-specific flag select defaultkivo.cfg, the first renderer
    // plugin and rcfg/tempD3D.cfg.
    LaunchCommand cmd = Build(Request(7, "sfex", "temp", 0));
    EXPECT_EQ(cmd.argv,
              (std::vector<std::string>{"kivo", "7", "--use-config-file=" + s_ + "kcfg/defaultkivo.cfg",
                                        "--renderer=" + s_ + "d3d_renderer.kvo",
                                        "--use-renderer-cfg-file=" + s_ + "rcfg/tempD3D.cfg"}));
    // "kivo" and "7" have no blank and stay bare; each path argument is quoted because s_ holds
    // one.
    EXPECT_EQ(cmd.text, "kivo 7 " + Q("--use-config-file=", "kcfg/defaultkivo.cfg") + " " +
                            Q("--renderer=", "d3d_renderer.kvo") + " " +
                            Q("--use-renderer-cfg-file=", "rcfg/tempD3D.cfg"));
    EXPECT_TRUE(messages_.messages.empty());
}

TEST(LaunchCommandText, WithoutBlanksNothingIsQuoted) {
    RecordingMessageService messages;
    LaunchRequest r;
    r.gameNumber = 7;
    r.setName = "sfex";
    r.rendererPrefix = "temp";
    std::optional<LaunchCommand> cmd = BuildLaunchCommand("/opt/kivo/", r);
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->text,
              "kivo 7 --use-config-file=/opt/kivo/kcfg/defaultkivo.cfg "
              "--renderer=/opt/kivo/d3d_renderer.kvo --use-renderer-cfg-file=/opt/kivo/rcfg/tempD3D.cfg");
}

// index picks the renderer plugin, specific picks the set's own option file instead of the default
// one, softGpuCfg decides whether the SoftGPU plugin gets a file option, and prefix names the
// renderer file.
struct RendererCase {
    const char* name;
    int index;
    bool specific;
    bool softGpuCfg;
    std::string prefix;
    std::vector<std::string> tail; // arguments after the game number, relative to {S}
};

class RendererTest : public LaunchFixture, public ::testing::WithParamInterface<RendererCase> {};

TEST_P(RendererTest, OptionFileRendererAndItsFile) {
    const RendererCase& c = GetParam();
    LaunchRequest r = Request(12, "sfex", c.prefix, c.index);
    r.gameSpecific = c.specific;
    r.softGpuUsesCfgFile = c.softGpuCfg;
    LaunchCommand cmd = Build(r);
    std::vector<std::string> expected{"kivo", "12"};
    for (const auto& t : c.tail) {
        // Inserts s_ right after the first '=', so "--renderer=d3d_renderer.kvo" becomes
        // "--renderer=" followed by s_ and "d3d_renderer.kvo".
        size_t eq = t.find('=');
        expected.push_back(t.substr(0, eq + 1) + s_ + t.substr(eq + 1));
    }
    EXPECT_EQ(cmd.argv, expected);
}

// The Glide row gets its file even with softGpuCfg off, so the flag matters only for SoftGPU; with
// it off, SoftGPU ends the vector at its plugin; index 9 falls back to the files of index 0.
INSTANTIATE_TEST_SUITE_P(
    Launch, RendererTest,
    ::testing::Values(RendererCase{"RunAndSaveSpecific",
                                   0,
                                   true,
                                   true,
                                   "sfex",
                                   {"--use-config-file=kcfg/sfexkivo.cfg", "--renderer=d3d_renderer.kvo",
                                    "--use-renderer-cfg-file=rcfg/sfexD3D.cfg"}},
                      RendererCase{"OpenGL",
                                   1,
                                   false,
                                   true,
                                   "temp",
                                   {"--use-config-file=kcfg/defaultkivo.cfg", "--renderer=ogl_renderer.kvo",
                                    "--use-renderer-cfg-file=rcfg/tempOpenGL.cfg"}},
                      RendererCase{"Glide",
                                   2,
                                   false,
                                   false,
                                   "sfex",
                                   {"--use-config-file=kcfg/defaultkivo.cfg", "--renderer=glide_renderer.kvo",
                                    "--use-renderer-cfg-file=rcfg/sfexGlide.cfg"}},
                      RendererCase{"SoftGpuWithFile",
                                   3,
                                   false,
                                   true,
                                   "temp",
                                   {"--use-config-file=kcfg/defaultkivo.cfg", "--renderer=gpuPeopsSoft.dll",
                                    "--use-renderer-cfg-file=rcfg/tempSoftGPU.cfg"}},
                      RendererCase{"SoftGpuFileOptionOff",
                                   3,
                                   true,
                                   false,
                                   "sfex",
                                   {"--use-config-file=kcfg/sfexkivo.cfg", "--renderer=gpuPeopsSoft.dll"}},
                      RendererCase{"IndexOutOfRangeIsD3D",
                                   9,
                                   false,
                                   true,
                                   "temp",
                                   {"--use-config-file=kcfg/defaultkivo.cfg", "--renderer=d3d_renderer.kvo",
                                    "--use-renderer-cfg-file=rcfg/tempD3D.cfg"}}),
    [](const auto& info) { return std::string(info.param.name); });

// captions lists the message captions expected, in the order the check shows them.
struct ControllerCase {
    const char* name;
    bool config;
    bool plugin;
    std::vector<std::string> captions;
};

class ControllerTest : public LaunchFixture, public ::testing::WithParamInterface<ControllerCase> {};

TEST_P(ControllerTest, MissingFilesAreReportedAndLeaveTheOptionsOut) {
    const ControllerCase& c = GetParam();
    AddControllerFiles(c.config, c.plugin);
    LaunchRequest r = Request(3, "sfex", "sfex", 0);
    r.useController = true;
    // The server flag is set too, so each case also shows that the controller arguments come
    // before the network argument.
    r.netServer = true;
    LaunchCommand cmd = Build(r);
    std::vector<std::string> captions;
    for (const auto& m : messages_.messages) {
        captions.push_back(m.caption);
        EXPECT_EQ(m.icon, MsgIcon::Stop);
    }
    EXPECT_EQ(captions, c.captions);
    // Eight is program, number, option file, renderer, renderer file, controller, controller file
    // and server; any failed check drops both controller arguments, leaving six.
    ASSERT_EQ(cmd.argv.size(), c.captions.empty() ? 8u : 6u);
    EXPECT_EQ(cmd.argv.back(), "--netgame-server");
    if (c.captions.empty()) {
        // After the renderer part, before the network part.
        EXPECT_EQ(cmd.argv[4], "--use-renderer-cfg-file=" + s_ + "rcfg/sfexD3D.cfg");
        EXPECT_EQ(cmd.argv[5], "--controller=" + s_ + "pcfg/controller.kvo");
        EXPECT_EQ(cmd.argv[6], "--use-controller-cfg-file=" + s_ + "pcfg/sfexcp.cfg");
        // The text form must hold both controller arguments, each quoted, separated by single
        // blanks and followed by the server option.
        EXPECT_NE(cmd.text.find(" " + Q("--controller=", "pcfg/controller.kvo") + " " +
                                Q("--use-controller-cfg-file=", "pcfg/sfexcp.cfg") + " --netgame-server"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Launch, ControllerTest,
    ::testing::Values(ControllerCase{"BothPresent", true, true, {}},
                      ControllerCase{"PluginMissing",
                                     true,
                                     false,
                                     {"No controller plugin found", "Unable to use controller plugin"}},
                      ControllerCase{"ConfigMissing",
                                     false,
                                     true,
                                     {"No controller config file found", "Unable to use controller plugin"}},
                      ControllerCase{"BothMissing",
                                     false,
                                     false,
                                     {"No controller config file found", "No controller plugin found",
                                      "Unable to use controller plugin"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaunchFixture, ControllerMessageTexts) {
    LaunchRequest r = Request(3, "sfex", "sfex", 0);
    r.useController = true;
    // The fixture wrote neither controller file, so the three messages of the both-missing case
    // appear in this order, the last one ending in a blank.
    Build(r);
    EXPECT_EQ(
        messages_.Texts(),
        (std::vector<std::string>{
            "Please recreate config file\nclick on \"Edit Controller layout\" and then \"OK\"",
            "\"Can not locate\n" + s_ + "pcfg/controller.kvo\"", "Reverting to default controller.kvo "}));
}

TEST_F(LaunchFixture, NoControllerCheckWithoutTheFlag) {
    Build(Request(3, "sfex", "sfex", 0));
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(LaunchFixture, NetworkOptionsComeLastServerFirst) {
    LaunchRequest r = Request(5, "sfex", "temp", 0);
    r.netConnect = true;
    r.connectAddress = "192.168.0.10";
    LaunchCommand connect = Build(r);
    EXPECT_EQ(connect.argv.back(), "--netgame-connect=192.168.0.10");
    // The last 32 characters are the closing quote of the renderer file argument, one blank and
    // the 30 characters of the connect option with its address.
    EXPECT_EQ(connect.text.substr(connect.text.size() - 32), "\" --netgame-connect=192.168.0.10");
    r.netServer = true;
    LaunchCommand both = Build(r);
    ASSERT_GE(both.argv.size(), 2u);
    // With both flags on, the server option comes second to last and the connect option last.
    EXPECT_EQ(both.argv[both.argv.size() - 2], "--netgame-server");
    EXPECT_EQ(both.argv.back(), "--netgame-connect=192.168.0.10");
}

TEST(LaunchGameNumber, WholeColumnTextIsRead) {
    // The whole column text counts: a leading blank is skipped, "100" gives 100, and an empty text
    // gives 0.
    EXPECT_EQ(ParseGameNumber(" 7"), 7);
    EXPECT_EQ(ParseGameNumber("12"), 12);
    EXPECT_EQ(ParseGameNumber("100"), 100); // not 10
    EXPECT_EQ(ParseGameNumber("1234"), 1234);
    EXPECT_EQ(ParseGameNumber(""), 0);
}

TEST_F(LaunchFixture, ThreeDigitGameNumberReachesTheCommandLine) {
    LaunchCommand cmd = Build(Request(ParseGameNumber("100"), "sfex", "temp", 0));
    EXPECT_EQ(cmd.argv[1], "100");
    // rfind with position 0 returns 0 only when the text starts with "kivo 100 ".
    EXPECT_EQ(cmd.text.rfind("kivo 100 ", 0), 0u);
}

TEST_F(LaunchFixture, NamesThatWouldLeaveTheirDirectoryAreRefused) {
    for (const char* name : {"", "..", "../x", "a/b", "a\\b"}) {
        // The set name and the prefix are both given the bad name here; the last request breaks
        // only the prefix.
        EXPECT_FALSE(BuildLaunchCommand(s_, Request(1, name, name, 0)).has_value()) << name;
    }
    EXPECT_FALSE(BuildLaunchCommand(s_, Request(1, "sfex", "../temp", 0)).has_value());
    // One message for each refused request: five bad names and the bad prefix make 6.
    EXPECT_EQ(messages_.messages.size(), 6u);
}

// Records what would have been started and answers as scripted.
class FakeRunner : public ProcessRunner {
public:
    // Installs itself as the runner for its lifetime; the destructor sets the runner to nullptr.
    FakeRunner() { previous_ = SetProcessRunner(this); }
    ~FakeRunner() override { SetProcessRunner(nullptr); }
    RunStatus RunAndWait(const std::vector<std::string>& argv, const std::string&,
                         const std::string& workingDir) override {
        calls.push_back(argv);
        dirs.push_back(workingDir);
        return status;
    }
    // Imitates a byte cap: output is cut to maxBytes, and truncated is set only when the scripted
    // output was longer.
    CapturedOutput RunCaptured(const std::vector<std::string>& argv, const std::string&,
                               const std::string& workingDir, std::size_t maxBytes) override {
        calls.push_back(argv);
        dirs.push_back(workingDir);
        CapturedOutput o;
        o.status = status;
        o.output = output.substr(0, maxBytes);
        o.truncated = output.size() > maxBytes;
        return o;
    }
    // status is returned by every call, and output serves every captured run.
    RunStatus status = RunStatus::Ok;
    std::string output;
    std::vector<std::vector<std::string>> calls;
    std::vector<std::string> dirs;

private:
    ProcessRunner* previous_ = nullptr;
};

TEST_F(LaunchFixture, CapturedRunShowsTheWholeOutputAndLogsWhenAsked) {
    FakeRunner runner;
    // The box must show the output exactly as given, while the log holds it with CR LF line ends
    // and an ended last line.
    runner.output = std::string(300, 'a') + "\nlast line without end";
    std::vector<std::string> events;
    // The third hook is left empty, so captured output goes to the message box.
    LaunchHooks hooks{[&] { events.push_back("hide"); }, [&] { events.push_back("show"); }, {}};
    LaunchOutcome o = LaunchGame(s_, Request(7, "sfex", "temp", 0), true, true, hooks);
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "show"}));
    ASSERT_EQ(runner.calls.size(), 1u);
    // The runner must get the same vector the returned command holds, run in the program
    // directory.
    EXPECT_EQ(runner.calls[0], o.command.argv);
    EXPECT_EQ(runner.dirs[0], s_);
    ASSERT_EQ(messages_.messages.size(), 1u);
    EXPECT_EQ(messages_.messages[0].text, runner.output);
    EXPECT_EQ(messages_.messages[0].caption, "");
    std::string log = TempDir::ReadFile(DebugLogPath(s_)).value_or("");
    EXPECT_NE(log.find("\r\n" + o.command.text + "\r\n\r\n" + std::string(300, 'a') +
                       "\r\nlast line without end\r\n"),
              std::string::npos);
}

TEST_F(LaunchFixture, OutputHookTakesThePlaceOfTheBoxBeforeTheWindowReturns) {
    FakeRunner runner;
    runner.output = "line 1\nline 2\n";
    std::vector<std::string> events;
    LaunchHooks hooks{[&] { events.push_back("hide"); }, [&] { events.push_back("show"); },
                      [&](const std::string& out) {
                          // The log entry is written after the output has been seen.
                          EXPECT_FALSE(dir_.Exists("my kivo/KiVoGUIDebug.log"));
                          events.push_back("output:" + out);
                      }};
    LaunchGame(s_, Request(7, "sfex", "temp", 0), true, true, hooks);
    // The output hook runs between hide and show and replaces the message box; the log is written
    // only after it returns.
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "output:line 1\nline 2\n", "show"}));
    EXPECT_TRUE(messages_.messages.empty());
    EXPECT_TRUE(dir_.Exists("my kivo/KiVoGUIDebug.log"));

    // A plain run and a failed captured run show no output.
    events.clear();
    // Show-output off runs without capture, and a failed captured run has no output, so neither
    // reaches the hook.
    LaunchGame(s_, Request(7, "sfex", "temp", 0), false, true, hooks);
    runner.status = RunStatus::StartFailed;
    LaunchGame(s_, Request(7, "sfex", "temp", 0), true, true, hooks);
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "show", "hide", "show"}));
}

TEST_F(LaunchFixture, NoLogWithoutTheLogSettingOrWithoutCapture) {
    FakeRunner runner;
    runner.output = "out";
    // Capture without logging, then logging without capture: neither writes the log, and only the
    // first shows its output.
    LaunchGame(s_, Request(7, "sfex", "temp", 0), true, false);
    LaunchGame(s_, Request(7, "sfex", "temp", 0), false, true); // log on, show output off
    EXPECT_FALSE(dir_.Exists("my kivo/KiVoGUIDebug.log"));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"out"});
}

TEST_F(LaunchFixture, EmptyOutputIsShownAsAnEmptyBox) {
    FakeRunner runner;
    // The runner's output is empty by default, giving an empty box and a log entry whose last six
    // characters are three CR LF.
    LaunchGame(s_, Request(7, "sfex", "temp", 0), true, true);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{""});
    std::string log = TempDir::ReadFile(DebugLogPath(s_)).value_or("");
    EXPECT_EQ(log.substr(log.size() - 6), "\r\n\r\n\r\n");
}

TEST_F(LaunchFixture, StartFailuresHaveTheirCaptionAndNoLogEntry) {
    FakeRunner runner;
    runner.status = RunStatus::StartFailed;
    // The plain run's failure message has the caption "Error"; the captured run's has an empty
    // caption and the Stop icon.
    LaunchOutcome plain = LaunchGame(s_, Request(7, "sfex", "temp", 0), false, true);
    LaunchOutcome captured = LaunchGame(s_, Request(7, "sfex", "temp", 0), true, true);
    EXPECT_EQ(plain.status, RunStatus::StartFailed);
    EXPECT_EQ(captured.status, RunStatus::StartFailed);
    ASSERT_EQ(messages_.messages.size(), 2u);
    EXPECT_EQ(messages_.messages[0].text, "Failed to run command line");
    EXPECT_EQ(messages_.messages[0].caption, "Error");
    EXPECT_EQ(messages_.messages[1].text, "Failed to run command line");
    EXPECT_EQ(messages_.messages[1].caption, "");
    EXPECT_EQ(messages_.messages[1].icon, MsgIcon::Stop);
    EXPECT_FALSE(dir_.Exists("my kivo/KiVoGUIDebug.log"));
}

TEST_F(LaunchFixture, OutputPastTheCapIsCutAndSaysSo) {
    FakeRunner runner;
    runner.output = std::string(5000, 'z');
    // A 1000-byte cap on 5000 bytes keeps the first 1000 and adds OutputCutNote(1000), which also
    // reaches the log entry.
    LaunchOutcome o = LaunchGame(s_, Request(7, "sfex", "temp", 0), true, true, {}, 1000);
    EXPECT_TRUE(o.truncated);
    EXPECT_EQ(o.output, std::string(1000, 'z') + OutputCutNote(1000));
    ASSERT_EQ(messages_.messages.size(), 1u);
    EXPECT_EQ(messages_.messages[0].text, o.output);
    EXPECT_NE(TempDir::ReadFile(DebugLogPath(s_)).value_or("").find("cut after 1000 bytes"),
              std::string::npos);
}

TEST_F(LaunchFixture, RealRunReceivesTheExactArgumentVector) {
    // An emulator stand-in in the program directory that prints its arguments one a line.
    std::string exe = dir_.Write("my kivo/kivo", "#!/bin/sh\nprintf '%s\\n' \"$@\"\npwd\n");
    ::chmod(exe.c_str(), 0755);
    LaunchRequest r = Request(7, "sfex", "temp", 0);
    r.netConnect = true;
    r.connectAddress = "10.0.0.1";
    // No FakeRunner is alive here, so the installed default runner starts the script; output is
    // captured and not logged.
    LaunchOutcome o = LaunchGame(s_, r, true, false);
    ASSERT_EQ(o.status, RunStatus::Ok);
    std::string expected;
    // The script prints each argument after the program name on its own line, then the working
    // directory.
    for (size_t i = 1; i < o.command.argv.size(); ++i)
        expected += o.command.argv[i] + "\n";
    // pwd prints the directory without its trailing slash; the blank in "my kivo" surviving in one
    // line shows the arguments arrived unsplit.
    expected += s_.substr(0, s_.size() - 1) + "\n";
    EXPECT_EQ(o.output, expected);
}

} // namespace
