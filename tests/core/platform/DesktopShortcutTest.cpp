/*
 * Tests for writing desktop launcher files and finding the desktop folder. A launcher built from a
 * program directory is written and checked with the external desktop-file-validate tool. It is
 * then parsed back, and its Exec line must split into the same target and arguments, even for
 * directory names full of blanks, quotes and shell characters. Further tests cover replacing a
 * launcher, refused names, the lookup order for the desktop folder and the quoting of single Exec
 * arguments.
 */
#include "platform/DesktopShortcut.h"
#include "platform/PosixProcessRunner.h"
#include "support/DesktopExec.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Fills the fields from prog, which ends in a slash, so any odd characters in it reach the target,
// three arguments, the working directory and the icon.
DesktopLauncher Launcher(const std::string& prog) {
    DesktopLauncher l;
    l.fileName = "sfex.desktop";
    l.name = "sfex";
    l.target = prog + "kivo";
    l.arguments = {"12", "--use-config-file=" + prog + "kcfg/defaultkivo.cfg",
                   "--renderer=" + prog + "d3d_renderer.kvo",
                   "--use-renderer-cfg-file=" + prog + "rcfg/sfexD3D.cfg"};
    l.workingDirectory = prog;
    l.comment = "Created by KiVoGUI";
    l.icon = prog + "KiVoGUI.png";
    return l;
}

class LauncherFileTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LauncherFileTest, ValidatesAndItsExecLineGivesTheArgumentsBack) {
    TempDir desktop;
    const std::string prog = "/opt/" + GetParam() + "/";
    DesktopLauncher l = Launcher(prog);
    ASSERT_TRUE(WriteDesktopLauncher(desktop.Path(), l));
    const std::string path = desktop / "sfex.desktop";

    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Only the permission bits are compared; the file type bits are masked off.
    EXPECT_EQ(st.st_mode & 0777, 0755u);

    // Output is capped at 1 << 20 bytes; a status other than Ok means the tool could not be
    // started.
    SpawnCapture v = SpawnCaptured({"desktop-file-validate", path}, "", "", 1 << 20);
    ASSERT_EQ(v.status, SpawnStatus::Ok) << "desktop-file-validate is needed";
    EXPECT_EQ(v.exitCode, 0) << v.output;
    EXPECT_EQ(v.output.find("error"), std::string::npos) << v.output;

    std::string text = desktop.Read("sfex.desktop").value_or("");
    std::vector<std::string> expected{l.target};
    expected.insert(expected.end(), l.arguments.begin(), l.arguments.end());
    // The round trip through the quoting: the Exec value, split back, must give the target
    // followed by each argument unchanged.
    EXPECT_EQ(SplitExecValue(DesktopKey(text, "Exec")), expected) << DesktopKey(text, "Exec");
    EXPECT_EQ(DesktopKey(text, "Comment"), "Created by KiVoGUI");
    EXPECT_EQ(DesktopKey(text, "Type"), "Application");
}

// The parameter strings are not usable as test names, so cases are named by index instead.
INSTANTIATE_TEST_SUITE_P(ProgramDirectories, LauncherFileTest,
                         ::testing::Values("kivo", "my kivo", "100% \"fun\" $HOME `x` back\\slash",
                                           "it's;(here)&<"),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(DesktopLauncher, SameNameTwiceReplacesTheFile) {
    TempDir desktop;
    DesktopLauncher l = Launcher("/opt/kivo/");
    ASSERT_TRUE(WriteDesktopLauncher(desktop.Path(), l));
    // Only the first argument changes, so reading it back shows that the second write's content
    // won.
    l.arguments[0] = "13";
    ASSERT_TRUE(WriteDesktopLauncher(desktop.Path(), l));
    std::string text = desktop.Read("sfex.desktop").value_or("");
    EXPECT_EQ(SplitExecValue(DesktopKey(text, "Exec"))[1], "13");
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(desktop.Path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST(DesktopLauncher, RefusesNamesOutsideTheDirectoryAndMissingDirectories) {
    TempDir desktop;
    DesktopLauncher l = Launcher("/opt/kivo/");
    for (const char* bad : {"", "..", "../sfex.desktop", "a/b.desktop"}) {
        l.fileName = bad;
        EXPECT_FALSE(WriteDesktopLauncher(desktop.Path(), l)) << bad;
    }
    l.fileName = "sfex.desktop";
    // A desktop directory that does not exist is refused rather than created, and so is an empty
    // directory path.
    EXPECT_FALSE(WriteDesktopLauncher(desktop / "missing", l));
    EXPECT_FALSE(WriteDesktopLauncher("", l));
}

// One lookup case: the XDG_DESKTOP_DIR value, an XDG config folder relative to the temporary root,
// whether a home is given, and the user-dirs content.
struct DirCase {
    const char* name;
    const char* xdgDesktop;
    const char* xdgConfig;
    bool withHome;
    const char* userDirs; // written to <config>/user-dirs.dirs when not null
    std::string expected; // "~" stands for the home directory; empty: none
};

class DesktopDirTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(DesktopDirTest, Resolves) {
    const DirCase& c = GetParam();
    TempDir tmp;
    const std::string home = tmp.Path() + "home";
    // Without a config folder of its own, the case writes user-dirs under home/.config. The write
    // path is made relative to the temporary root by cutting off the root's prefix.
    std::string config = c.xdgConfig ? tmp.Path() + c.xdgConfig : home + "/.config";
    if (c.userDirs)
        tmp.Write(config.substr(tmp.Path().size()) + "/user-dirs.dirs", c.userDirs);
    std::string configArg = c.xdgConfig ? config : std::string();
    std::optional<std::string> dir = DesktopDirectoryFrom(
        c.xdgDesktop, c.xdgConfig ? configArg.c_str() : nullptr, c.withHome ? home.c_str() : nullptr);
    std::string expected = c.expected;
    if (!expected.empty() && expected[0] == '~')
        expected = home + expected.substr(1);
    EXPECT_EQ(dir.value_or(""), expected);
}

// The variable wins over user-dirs and loses its trailing slash. A relative or unclosed user-dirs
// value and an empty variable all fall back to ~/Desktop. With no home, only an absolute user-dirs
// value yields a folder.
INSTANTIATE_TEST_SUITE_P(
    Desktop, DesktopDirTest,
    ::testing::Values(
        DirCase{"VariableFirst", "/data/Desk/", nullptr, true, "XDG_DESKTOP_DIR=\"$HOME/Other\"\n",
                "/data/Desk"},
        DirCase{"UserDirsWithHome", nullptr, nullptr, true,
                "# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_DESKTOP_DIR=\"$HOME/Schreib tisch\"\n",
                "~/Schreib tisch"},
        DirCase{"UserDirsAbsoluteCrLf", nullptr, nullptr, true, "XDG_DESKTOP_DIR=\"/srv/desk\"\r\n",
                "/srv/desk"},
        DirCase{"UserDirsInXdgConfigHome", nullptr, "cfg", true, "XDG_DESKTOP_DIR=\"$HOME/D\"\n", "~/D"},
        DirCase{"RelativeValueIgnored", nullptr, nullptr, true, "XDG_DESKTOP_DIR=\"Desk\"\n", "~/Desktop"},
        DirCase{"UnclosedQuoteIgnored", nullptr, nullptr, true, "XDG_DESKTOP_DIR=\"$HOME/D\n", "~/Desktop"},
        DirCase{"NoUserDirs", nullptr, nullptr, true, nullptr, "~/Desktop"},
        DirCase{"EmptyVariableIsUnset", "", nullptr, true, nullptr, "~/Desktop"},
        DirCase{"NoHomeNoVariable", nullptr, nullptr, false, nullptr, ""},
        DirCase{"NoHomeButAbsoluteUserDirs", nullptr, "cfg", false, "XDG_DESKTOP_DIR=\"/srv/d\"\n", "/srv/d"},
        DirCase{"NoHomeAndHomeRelativeUserDirs", nullptr, "cfg", false, "XDG_DESKTOP_DIR=\"$HOME/d\"\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopLauncher, ExecArgumentQuoting) {
    // A plain path stays bare and a blank forces double quotes. A dollar inside quotes is escaped
    // with a backslash, a percent is doubled without quoting, and an empty argument becomes two
    // quote marks.
    EXPECT_EQ(QuoteExecArgument("/opt/kivo/kivo"), "/opt/kivo/kivo");
    EXPECT_EQ(QuoteExecArgument("--x=/my dir/f"), "\"--x=/my dir/f\"");
    EXPECT_EQ(QuoteExecArgument("a$b"), "\"a\\$b\"");
    EXPECT_EQ(QuoteExecArgument("50%"), "50%%");
    EXPECT_EQ(QuoteExecArgument(""), "\"\"");
}

} // namespace
