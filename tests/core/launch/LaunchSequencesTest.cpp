/*
 * Tests the launch sequences RunNow, RunAndSave, PrepareShortcut, WindowStateFromStoredConfig and
 * RequestFromState against a temporary game directory. A recording runner captures each command
 * line instead of starting a process, and a recording message service keeps every message shown.
 * Each test builds a window state for game number 12 under set name "sfex" on one renderer page
 * and runs a sequence. It then checks the built argv, the files left under rcfg and kgcfg, the
 * messages and their icons, and whether anything was started.
 */
#include "launch/LaunchSequences.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Registers itself as the process runner for its whole lifetime, so the sequences under test reach
// it. Every call records argv and reports Ok, so an empty calls list proves that no launch
// happened.
class RecordingRunner : public ProcessRunner {
public:
    RecordingRunner() { SetProcessRunner(this); }
    // Unregisters so that later code cannot reach this runner once it is destroyed.
    ~RecordingRunner() override { SetProcessRunner(nullptr); }
    RunStatus RunAndWait(const std::vector<std::string>& argv, const std::string&,
                         const std::string&) override {
        calls.push_back(argv);
        return RunStatus::Ok;
    }
    CapturedOutput RunCaptured(const std::vector<std::string>& argv, const std::string&, const std::string&,
                               std::size_t) override {
        calls.push_back(argv);
        CapturedOutput o;
        o.status = RunStatus::Ok;
        return o;
    }
    std::vector<std::vector<std::string>> calls;
};

class SequenceTest : public ::testing::Test {
protected:
    // The pages these tests show are 0 for D3D, 1 for OpenGL, 2 for Glide and 3 for SoftGPU.
    LaunchWindowState State(int page) {
        LaunchWindowState s;
        s.gameNumberText = "12";
        s.setName = "sfex";
        s.activePage = page;
        return s;
    }
    // Returns the rest of the first argument that starts with option, because rfind at position 0
    // is a prefix test. For example, "--renderer=/t/d3d_renderer.kvo" gives "/t/d3d_renderer.kvo".
    // It returns "(absent)" when no argument matches, so a test can assert that an option is
    // missing.
    std::string Arg(const std::vector<std::string>& argv, const std::string& option) {
        for (const auto& a : argv)
            if (a.rfind(option, 0) == 0)
                return a.substr(option.size());
        return "(absent)";
    }
    TempDir dir_;
    RecordingMessageService messages_;
    RecordingRunner runner_;
};

// An empty set name stops both sequences before any run or write. Each call shows its own
// Information message.
TEST_F(SequenceTest, NoGameSelectedStopsBothLaunches) {
    LaunchWindowState s = State(0);
    s.setName.clear();
    EXPECT_FALSE(RunNow(dir_.Path(), s).built);
    EXPECT_FALSE(RunAndSave(dir_.Path(), s).built);
    ASSERT_EQ(messages_.Texts(), (std::vector<std::string>{"No Game Selected", "No Game Selected"}));
    EXPECT_EQ(messages_.messages[0].icon, MsgIcon::Information);
    EXPECT_TRUE(runner_.calls.empty());
    EXPECT_FALSE(dir_.Exists("rcfg"));
    EXPECT_FALSE(dir_.Exists("kgcfg"));
}

// A set name that climbs out of its directory is refused by all three entry points with the same
// message, and nothing is created.
TEST_F(SequenceTest, NamesThatWouldLeaveTheirDirectoryWriteNothing) {
    LaunchWindowState s = State(0);
    s.setName = "../escape";
    EXPECT_FALSE(RunNow(dir_.Path(), s).built);
    EXPECT_FALSE(RunAndSave(dir_.Path(), s).built);
    EXPECT_FALSE(PrepareShortcut(dir_.Path(), s));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>(3, InvalidSetNameMessage("../escape")));
    EXPECT_TRUE(runner_.calls.empty());
    EXPECT_FALSE(dir_.Exists("rcfg"));
    EXPECT_FALSE(dir_.Exists("kgcfg"));
}

// The stored Renderer=OpenGL is overridden by page 0. Only the temp renderer file is written, and
// the stored game file stays byte for byte the same.
TEST_F(SequenceTest, RunNowFollowsTheActivePageAndWritesOnlyTheTempFile) {
    const std::string stored =
        "[Plugins]\r\nController=0\r\nRenderer=OpenGL\r\nTrainer=0\r\n[Config]\r\nSpecific=0\r\n";
    dir_.Write("kgcfg/sfex.cfg", stored);
    LaunchOutcome o = RunNow(dir_.Path(), State(0));
    ASSERT_EQ(runner_.calls.size(), 1u);
    EXPECT_EQ(Arg(o.command.argv, "--renderer="), dir_.Path() + "d3d_renderer.kvo");
    EXPECT_EQ(Arg(o.command.argv, "--use-renderer-cfg-file="), dir_.Path() + "rcfg/tempD3D.cfg");
    EXPECT_TRUE(dir_.Exists("rcfg/tempD3D.cfg"));
    EXPECT_FALSE(dir_.Exists("rcfg/tempOpenGL.cfg"));
    EXPECT_FALSE(dir_.Exists("rcfg/sfexD3D.cfg"));
    EXPECT_EQ(dir_.Read("kgcfg/sfex.cfg").value_or(""), stored);
}

TEST_F(SequenceTest, RunNowWritesThePageValuesTheEmulatorReads) {
    LaunchWindowState s = State(0);
    s.pages.d3d.xSize = "1024";
    RunNow(dir_.Path(), s);
    EXPECT_NE(dir_.Read("rcfg/tempD3D.cfg").value_or("").find("1024"), std::string::npos);
}

// Page 1 decides the stored renderer over config.renderer, and specific selects the game's own
// kivo config. All four renderer files are saved under the set name, and argv[1] is the game
// number.
TEST_F(SequenceTest, RunAndSaveStoresTheGameAndNamesItsOwnFiles) {
    LaunchWindowState s = State(1);
    s.config.specific = true;
    s.config.renderer = "Glide"; // stale: the active page decides what is stored
    LaunchOutcome o = RunAndSave(dir_.Path(), s);
    ASSERT_TRUE(o.built);
    EXPECT_EQ(Arg(o.command.argv, "--use-config-file="), dir_.Path() + "kcfg/sfexkivo.cfg");
    EXPECT_EQ(Arg(o.command.argv, "--renderer="), dir_.Path() + "ogl_renderer.kvo");
    EXPECT_EQ(Arg(o.command.argv, "--use-renderer-cfg-file="), dir_.Path() + "rcfg/sfexOpenGL.cfg");
    EXPECT_EQ(o.command.argv[1], "12");
    for (const char* f :
         {"rcfg/sfexD3D.cfg", "rcfg/sfexOpenGL.cfg", "rcfg/sfexGlide.cfg", "rcfg/sfexSoftGPU.cfg"})
        EXPECT_TRUE(dir_.Exists(f)) << f;
    EXPECT_FALSE(dir_.Exists("rcfg/tempOpenGL.cfg"));
    GameConfig stored;
    ProcessGameConfig(dir_.Path(), "sfex", GameConfigMode::Load, stored);
    EXPECT_EQ(stored.renderer, "OpenGL");
    EXPECT_TRUE(stored.specific);
}

// A file of the game that cannot be written (a full disk, a read-only directory): the launch
// names it and starts nothing. Root ignores permission bits, so the obstacles are a file where a
// directory belongs and a directory where a file belongs.
struct UnwritableCase {
    const char* obstacle; // "name/" makes a directory, else a file
    // True runs RunNow on the Glide page (2); false runs RunAndSave on page 0.
    bool runNow;
    // The path, relative to the game directory, that the single Stop message must name.
    const char* named;
};

class UnwritableGameFiles : public SequenceTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableGameFiles, LaunchNamesTheFileAndStartsNothing) {
    const UnwritableCase& c = GetParam();
    const std::string obstacle = c.obstacle;
    // A trailing slash creates a directory at that path by writing .keep inside it. Otherwise a
    // plain file takes the path.
    if (obstacle.back() == '/')
        dir_.Write(obstacle + ".keep", "");
    else
        dir_.Write(obstacle, "not a directory");
    LaunchWindowState s = State(c.runNow ? 2 : 0);
    LaunchOutcome outcome = c.runNow ? RunNow(dir_.Path(), s) : RunAndSave(dir_.Path(), s);
    EXPECT_FALSE(outcome.built);
    EXPECT_TRUE(runner_.calls.empty());
    ASSERT_EQ(messages_.Texts(), std::vector<std::string>{NotWrittenMessage(c.named)});
    EXPECT_EQ(messages_.messages[0].icon, MsgIcon::Stop);
}

// With rcfg blocked, RunAndSave reports sfexD3D.cfg, and RunNow reports only the temp file of its
// active page. A directory at sfexGlide.cfg still gives a single message, naming that file.
INSTANTIATE_TEST_SUITE_P(Obstacles, UnwritableGameFiles,
                         ::testing::Values(UnwritableCase{"kgcfg", false, "kgcfg/sfex.cfg"},
                                           UnwritableCase{"rcfg", false, "rcfg/sfexD3D.cfg"},
                                           UnwritableCase{"rcfg/sfexGlide.cfg/", false, "rcfg/sfexGlide.cfg"},
                                           UnwritableCase{"rcfg/tempGlide.cfg/", true, "rcfg/tempGlide.cfg"},
                                           UnwritableCase{"rcfg", true, "rcfg/tempGlide.cfg"}),
                         [](const auto& info) {
                             // The test name is built from the sequence and the obstacle path.
                             const auto& c = info.param;
                             return CaseName(c.runNow ? "RunNow" : "RunAndSave", c.obstacle);
                         });

// With the SoftGPU file option off, both sequences leave out --use-renderer-cfg-file entirely
// instead of naming a file.
TEST_F(SequenceTest, SoftGpuWithItsFileOptionOffNamesNoFile) {
    LaunchWindowState s = State(3);
    s.pages.softGpu.cfgFile = false;
    LaunchOutcome saved = RunAndSave(dir_.Path(), s);
    LaunchOutcome now = RunNow(dir_.Path(), s);
    for (const LaunchOutcome* o : {&saved, &now}) {
        EXPECT_EQ(Arg(o->command.argv, "--renderer="), dir_.Path() + "gpuPeopsSoft.dll");
        EXPECT_EQ(Arg(o->command.argv, "--use-renderer-cfg-file="), "(absent)");
    }
}

// Renderer=Glide maps to page 2, and Controller=1 maps to useController. RequestFromState uses the
// set name as renderer prefix, or "temp" when its flag is true, and the renderer index equals the
// page.
TEST_F(SequenceTest, StoredConfigurationGivesTheWindowState) {
    dir_.Write("kgcfg/sfex.cfg",
               "[Plugins]\r\nController=1\r\nRenderer=Glide\r\nTrainer=0\r\n[Config]\r\nSpecific=1\r\n");
    LaunchWindowState s = WindowStateFromStoredConfig(dir_.Path(), 100, "sfex");
    EXPECT_EQ(s.activePage, 2);
    EXPECT_TRUE(s.config.useController);
    EXPECT_TRUE(s.config.specific);
    EXPECT_EQ(s.gameNumberText, "100");
    LaunchRequest r = RequestFromState(s, false);
    EXPECT_EQ(r.gameNumber, 100);
    EXPECT_EQ(r.rendererPrefix, "sfex");
    EXPECT_EQ(r.rendererIndex, 2);
    EXPECT_EQ(RequestFromState(s, true).rendererPrefix, "temp");
}

} // namespace
