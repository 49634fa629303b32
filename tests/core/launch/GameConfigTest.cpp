/*
 * Tests ProcessGameConfig, which in Load, Save or Create mode reads or writes kgcfg/<name>.cfg
 * below the program directory to and from a GameConfig. A missing file, or one without a renderer,
 * is rewritten with the default text and loads as the defaults. Create always stores "D3D" as the
 * renderer, names that would leave kgcfg are refused, and a failed load leaves the defaults in the
 * config.
 */
#include "launch/GameConfig.h"

#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The exact bytes a new file gets: CR LF lines, three keys under Plugins, then Config;
// DefaultGameConfigText must return the same text.
const std::string kNewFile =
    "[Plugins]\r\nController=0\r\nRenderer=D3D\r\nTrainer=0\r\n[Config]\r\nSpecific=0\r\n";

GameConfig Config(bool controller, std::string renderer, bool trainer, bool specific) {
    GameConfig c;
    c.useController = controller;
    c.renderer = std::move(renderer);
    c.trainer = trainer;
    c.specific = specific;
    return c;
}

void ExpectSame(const GameConfig& a, const GameConfig& b) {
    EXPECT_EQ(a.useController, b.useController);
    EXPECT_EQ(a.renderer, b.renderer);
    EXPECT_EQ(a.trainer, b.trainer);
    EXPECT_EQ(a.specific, b.specific);
}

TEST(GameConfig, LoadOfAMissingFileCreatesItWithTheDefaults) {
    TempDir dir;
    // Starts from values that differ from the defaults in every field, so the test sees that Load
    // overwrote each one.
    GameConfig c = Config(true, "Glide", true, true);
    ASSERT_TRUE(ProcessGameConfig(dir.Path(), "streetex", GameConfigMode::Load, c));
    ExpectSame(c, GameConfig());
    ASSERT_TRUE(dir.Read("kgcfg/streetex.cfg"));
    EXPECT_EQ(*dir.Read("kgcfg/streetex.cfg"), kNewFile);
}

TEST(GameConfig, SaveThenLoadRoundTrips) {
    TempDir dir;
    // All three saves use the name "game", so each overwrites the previous file and the load must
    // return only the latest.
    for (const GameConfig& saved :
         {Config(true, "OpenGL", false, true), Config(false, "SoftGPU", true, false),
          Config(true, "Glide", true, true)}) {
        GameConfig copy = saved;
        ASSERT_TRUE(ProcessGameConfig(dir.Path(), "game", GameConfigMode::Save, copy));
        GameConfig loaded;
        ASSERT_TRUE(ProcessGameConfig(dir.Path(), "game", GameConfigMode::Load, loaded));
        ExpectSame(loaded, saved);
    }
}

TEST(GameConfig, CreateAlwaysWritesD3D) {
    TempDir dir;
    // A non-default renderer is passed; after Create the load gives "D3D" while the three flags
    // keep the values given.
    GameConfig c = Config(true, "OpenGL", true, true);
    ASSERT_TRUE(ProcessGameConfig(dir.Path(), "game", GameConfigMode::Create, c));
    GameConfig loaded;
    ASSERT_TRUE(ProcessGameConfig(dir.Path(), "game", GameConfigMode::Load, loaded));
    ExpectSame(loaded, Config(true, "D3D", true, true));
}

TEST(GameConfig, TheDefaultTextIsWhatANewFileReceives) {
    TempDir dir;
    GameConfig c;
    ASSERT_TRUE(ProcessGameConfig(dir.Path(), "game", GameConfigMode::Create, c));
    EXPECT_EQ(dir.Read("kgcfg/game.cfg"), DefaultGameConfigText());
    EXPECT_EQ(DefaultGameConfigText(), kNewFile);
}

struct StoredCase {
    std::string file;
    GameConfig expected;
};

class GameConfigStoredTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(GameConfigStoredTest, LoadReadsWhatIsStored) {
    TempDir dir;
    dir.Write("kgcfg/g.cfg", GetParam().file);
    GameConfig c;
    ASSERT_TRUE(ProcessGameConfig(dir.Path(), "g", GameConfigMode::Load, c));
    ExpectSame(c, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameConfigStoredTest,
    ::testing::Values(
        // The renderer comes back as stored; only the caller decides whether it names a page.
        StoredCase{"[Plugins]\nRenderer=opengl\n", Config(false, "opengl", false, false)},
        StoredCase{"[plugins]\nrenderer=OpenGL\ncontroller=1\n[config]\nspecific=1\n",
                   Config(true, "OpenGL", false, true)},
        // No renderer: the file is incomplete, the defaults are set over what it held.
        StoredCase{"[Plugins]\nController=1\nTrainer=1\n[Config]\nSpecific=1\n",
                   Config(false, "D3D", false, false)},
        StoredCase{"[Plugins]\nRenderer=Glide\nController=abc\nTrainer=2\n",
                   Config(false, "Glide", true, false)}),
    [](const auto& info) {
        const auto& c = info.param;
        return CaseName(c.file);
    });

TEST(GameConfig, IncompleteFileIsCompletedOnLoad) {
    TempDir dir;
    dir.Write("kgcfg/g.cfg", "[Plugins]\r\nController=1\r\n");
    GameConfig c;
    ASSERT_TRUE(ProcessGameConfig(dir.Path(), "g", GameConfigMode::Load, c));
    std::string text = *dir.Read("kgcfg/g.cfg");
    // The rewrite replaces the whole file with the default text: Renderer and Specific appear, and
    // the user's Controller=1 is gone.
    EXPECT_NE(text.find("Renderer=D3D"), std::string::npos);
    EXPECT_NE(text.find("Specific=0"), std::string::npos);
    EXPECT_EQ(text.find("Controller=1"), std::string::npos);
}

TEST(GameConfig, NamesThatLeaveTheDirectoryAreRefused) {
    TempDir dir;
    // Empty, "." and ".." are refused as well as names with a separator, in both Save and Load.
    for (const char* name : {"../up", "a/b", "", "..", "."}) {
        GameConfig c = Config(true, "Glide", true, true);
        EXPECT_FALSE(ProcessGameConfig(dir.Path(), name, GameConfigMode::Save, c)) << name;
        EXPECT_FALSE(ProcessGameConfig(dir.Path(), name, GameConfigMode::Load, c)) << name;
        ExpectSame(c, GameConfig());
    }
    // Nothing may be created beside kgcfg for "../up", and no subdirectory for "a/b".
    EXPECT_FALSE(std::filesystem::exists(dir / "up.cfg"));
    EXPECT_FALSE(std::filesystem::exists(dir / "kgcfg/a"));
}

TEST(GameConfig, UnwritableDirectoryFailsAndLoadGivesDefaults) {
    TempDir dir;
    // A regular file named kgcfg stops the directory from being created, so Save fails and Load
    // also fails after resetting the config.
    dir.Write("kgcfg", "a file where the directory should be");
    GameConfig c = Config(true, "Glide", true, true);
    EXPECT_FALSE(ProcessGameConfig(dir.Path(), "g", GameConfigMode::Save, c));
    EXPECT_FALSE(ProcessGameConfig(dir.Path(), "g", GameConfigMode::Load, c));
    ExpectSame(c, GameConfig());
}

} // namespace
