/*
 * Tests how a shortcut is prepared, described and written. PrepareShortcut checks the window state
 * and saves the page's renderer values under the set name, producing a ShortcutRequest.
 * DescribeShortcut turns that request into the file name, target, arguments, working directory and
 * icon. CreateDesktopShortcut writes the result into a desktop folder located from HOME and the
 * user's XDG settings. DesktopEnv pins those variables for each test, and failures are checked as
 * Warning messages that give the reason and the folder.
 */
#include "launch/Shortcut.h"
#include "launch/LaunchSequences.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class ShortcutTest : public ::testing::Test {
protected:
    LaunchWindowState State(int page) {
        LaunchWindowState s;
        s.gameNumberText = "12";
        s.setName = "sfex";
        s.activePage = page;
        return s;
    }
    TempDir dir_;
    RecordingMessageService messages_;
};

// The arguments are exactly the game number, the default config file (specific is false), the
// renderer and its file. The renderer file is named with the set name, not "temp".
TEST_F(ShortcutTest, DescriptionOfAGameWithTheDefaultOptionFile) {
    LaunchWindowState s = State(0);
    s.config.useController = true;
    s.netServer = true; // neither controller nor network options reach a shortcut
    std::optional<ShortcutRequest> r = PrepareShortcut(dir_.Path(), s);
    ASSERT_TRUE(r);
    ShortcutDescription d = DescribeShortcut(dir_.Path(), *r);
    const std::string& p = dir_.Path();
    EXPECT_EQ(d.fileName, "sfex.desktop");
    EXPECT_EQ(d.target, p + "kivo");
    EXPECT_EQ(d.arguments, (std::vector<std::string>{"12", "--use-config-file=" + p + "kcfg/defaultkivo.cfg",
                                                     "--renderer=" + p + "d3d_renderer.kvo",
                                                     "--use-renderer-cfg-file=" + p + "rcfg/sfexD3D.cfg"}));
    EXPECT_EQ(d.workingDirectory, p);
    EXPECT_EQ(d.description, "Created by KiVoGUI");
    EXPECT_EQ(d.iconFile, p + "KiVoGUI.png");
    EXPECT_EQ(d.iconIndex, 6);
    // The page's values were saved under the set name, so the named file exists.
    EXPECT_TRUE(dir_.Exists("rcfg/sfexD3D.cfg"));
    EXPECT_TRUE(messages_.messages.empty());
}

// Specific selects sfexkivo.cfg. The SoftGPU page without its file option leaves only three
// arguments.
TEST_F(ShortcutTest, GameSpecificOptionFileAndSoftGpuWithoutItsFile) {
    LaunchWindowState s = State(3);
    s.gameNumberText = "100";
    s.config.specific = true;
    s.pages.softGpu.cfgFile = false;
    ShortcutDescription d = DescribeShortcut(dir_.Path(), PrepareShortcut(dir_.Path(), s).value());
    EXPECT_EQ(d.arguments,
              (std::vector<std::string>{"100", "--use-config-file=" + dir_.Path() + "kcfg/sfexkivo.cfg",
                                        "--renderer=" + dir_.Path() + "gpuPeopsSoft.dll"}));
}

TEST_F(ShortcutTest, NoGameSelected) {
    LaunchWindowState s = State(0);
    s.setName.clear();
    EXPECT_FALSE(PrepareShortcut(dir_.Path(), s));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"No Game Selected"});
    EXPECT_EQ(messages_.messages[0].icon, MsgIcon::Information);
}

// Points HOME and the XDG variables at a test directory for the life of the object.
class DesktopEnv {
public:
    // Saves each variable's prior value (nullopt when unset) and then unsets all three. The lookup
    // therefore sees only HOME, or nothing at all when home is null.
    explicit DesktopEnv(const char* home) {
        for (const char* v : {"HOME", "XDG_DESKTOP_DIR", "XDG_CONFIG_HOME"}) {
            const char* old = std::getenv(v);
            saved_.push_back({v, old ? std::optional<std::string>(old) : std::nullopt});
            ::unsetenv(v);
        }
        if (home)
            ::setenv("HOME", home, 1);
    }
    // Restores each variable to its saved value, unsetting those that were unset before.
    ~DesktopEnv() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }

private:
    // The names are string literals, so the stored pointers stay valid until the destructor runs.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// The second write, for game 13, replaces the same sfex.desktop. Its Exec line lists the target
// followed by 13.
TEST_F(ShortcutTest, WrittenToTheDesktopTwiceOverwrites) {
    TempDir home;
    home.Write("Desktop/.keep", "");
    DesktopEnv env(home.Path().c_str());
    ShortcutRequest r = PrepareShortcut(dir_.Path(), State(0)).value();
    ASSERT_TRUE(CreateDesktopShortcut(dir_.Path(), r));
    r.gameNumber = 13;
    ASSERT_TRUE(CreateDesktopShortcut(dir_.Path(), r));
    std::string text = home.Read("Desktop/sfex.desktop").value_or("");
    EXPECT_NE(text.find("\nExec=" + dir_.Path() + "kivo 13 "), std::string::npos) << text;
    EXPECT_TRUE(messages_.messages.empty());
}

// A shortcut that cannot be made is reported with the reason and the folder; a desktop folder
// the user's own settings name is created, a guessed one is not.
TEST_F(ShortcutTest, FailureSaysWhyNamingTheFolder) {
    struct Case {
        const char* name;
        bool withHome;
        const char* userDirs; // ~/.config/user-dirs.dirs, when not null
        const char* prepare;  // a file made in the home directory first, when not null
        const char* created;  // the folder that holds the shortcut afterwards; null: none
        std::string message;  // after "Cannot create the desktop shortcut\n\n"; "~" is the home
    };
    // A folder named in user-dirs.dirs, even one with a space, is created when missing. The
    // guessed ~/Desktop is not created. A file on the named path and a directory in place of
    // sfex.desktop give the system error text.
    const Case cases[] = {
        {"no home", false, nullptr, nullptr, nullptr, "No desktop folder is known: HOME is not set."},
        {"no desktop folder", true, nullptr, nullptr, nullptr,
         "The desktop folder ~/Desktop does not exist."},
        {"named folder made", true, "XDG_DESKTOP_DIR=\"$HOME/Schreib tisch\"\n", nullptr, "Schreib tisch",
         ""},
        {"named folder under a file", true, "XDG_DESKTOP_DIR=\"$HOME/file/desk\"\n", "file", nullptr,
         "The desktop folder ~/file/desk cannot be created: Not a directory"},
        {"write fails", true, nullptr, "Desktop/sfex.desktop/x", nullptr,
         "It cannot be written to the desktop folder ~/Desktop: Is a directory"},
    };
    for (const Case& c : cases) {
        TempDir home;
        // Each case has its own home and recorder, and the checks read this recorder rather than
        // the fixture's.
        RecordingMessageService messages;
        if (c.userDirs)
            home.Write(".config/user-dirs.dirs", c.userDirs);
        if (c.prepare)
            home.Write(c.prepare, "");
        DesktopEnv env(c.withHome ? home.Path().c_str() : nullptr);
        const bool made = CreateDesktopShortcut(dir_.Path(), PrepareShortcut(dir_.Path(), State(0)).value());
        EXPECT_EQ(made, c.created != nullptr) << c.name;
        if (c.created) {
            EXPECT_TRUE(home.Exists(std::string(c.created) + "/sfex.desktop")) << c.name;
            EXPECT_TRUE(messages.messages.empty()) << c.name;
            continue;
        }
        std::string text = c.message;
        // Replaces "~" and the slash after it with the home path, which ends in a slash. For
        // example, "~/Desktop" with home "/t/h/" becomes "/t/h/Desktop". Only the first "~" is
        // replaced.
        if (const size_t at = text.find('~'); at != std::string::npos)
            text.replace(at, 2, home.Path());
        ASSERT_EQ(messages.messages.size(), 1u) << c.name;
        EXPECT_EQ(messages.messages[0].text, "Cannot create the desktop shortcut\n\n" + text) << c.name;
        EXPECT_EQ(messages.messages[0].icon, MsgIcon::Warning) << c.name;
        // Unless a file was prepared there, a failed attempt must leave no shortcut in ~/Desktop.
        EXPECT_FALSE(home.Exists("Desktop/sfex.desktop") && !c.prepare) << c.name;
    }
}

} // namespace
