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
    explicit DesktopEnv(const char* home) {
        for (const char* v : {"HOME", "XDG_DESKTOP_DIR", "XDG_CONFIG_HOME"}) {
            const char* old = std::getenv(v);
            saved_.push_back({v, old ? std::optional<std::string>(old) : std::nullopt});
            ::unsetenv(v);
        }
        if (home)
            ::setenv("HOME", home, 1);
    }
    ~DesktopEnv() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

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

TEST_F(ShortcutTest, NoHomeWritesNothingAndShowsNothing) {
    DesktopEnv env(nullptr);
    ShortcutRequest r = PrepareShortcut(dir_.Path(), State(0)).value();
    EXPECT_FALSE(CreateDesktopShortcut(dir_.Path(), r));
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(ShortcutTest, MissingDesktopDirectoryWritesNothing) {
    TempDir home;
    DesktopEnv env(home.Path().c_str());
    EXPECT_FALSE(CreateDesktopShortcut(dir_.Path(), PrepareShortcut(dir_.Path(), State(0)).value()));
    EXPECT_FALSE(home.Exists("Desktop"));
    EXPECT_TRUE(messages_.messages.empty());
}

} // namespace
