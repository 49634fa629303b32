/*
 * Tests the move from one rcfg/<game>.cfg file per game to one file per renderer.
 * MigrateOldRendererFiles takes the renderer from the last "; RendererType=" comment line, renames
 * the file to the game name plus that renderer, and writes kgcfg/<game>.cfg with the plugin
 * choices and a Specific value taken from the game's option file in kcfg/. It returns how many old
 * files it handled. NeedsRendererMigration stays true until rcfg/defaultD3D.cfg exists.
 */
#include "renderer/RendererMigration.h"

#include "app/IniFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The second RendererType line, trimmed and cut at ';', decides the renderer, so the file becomes
// streetexGlide.cfg.
const char kOldFile[] = "; renderer settings\r\n; RendererType=D3D\r\n; Use Controller=1\r\n"
                        "; Use Trainer=0\r\nXSize=640\r\n; RendererType = Glide ; last one counts\r\n";

TEST(RendererMigration, RenamesTheOldFileAndRecordsTheChoices) {
    TempDir dir;
    dir.Write("rcfg/streetex.cfg", kOldFile);
    dir.Write("kcfg/streetexkivo.cfg", "; Use Specific Config=1\n; Use Specific Config=0\n--use-sound=yes\n");
    ASSERT_TRUE(NeedsRendererMigration(dir.Path()));

    EXPECT_EQ(MigrateOldRendererFiles(dir.Path()), 1);
    EXPECT_FALSE(dir.Exists("rcfg/streetex.cfg"));
    EXPECT_EQ(*dir.Read("rcfg/streetexGlide.cfg"), kOldFile);
    // Controller, Renderer and Trainer go under [Plugins] in that order. The first "Use Specific
    // Config" line, with value 1, gives Specific=1.
    EXPECT_EQ(*dir.Read("kgcfg/streetex.cfg"),
              "[Plugins]\r\nController=1\r\nRenderer=Glide\r\nTrainer=0\r\n[Config]\r\nSpecific=1\r\n");
}

// With no option file, Specific is "0". An option file without the line gives an empty Specific,
// and a missing "Use Controller" line leaves Controller empty.
TEST(RendererMigration, SpecificIsZeroWithoutAnOptionFileAndEmptyWithoutItsLine) {
    TempDir dir;
    dir.Write("rcfg/a.cfg", "; RendererType=OpenGL\n");
    dir.Write("rcfg/b.cfg", "; RendererType=SoftGPU\n");
    dir.Write("kcfg/bkivo.cfg", "--use-sound=yes\n");
    EXPECT_EQ(MigrateOldRendererFiles(dir.Path()), 2);
    CIniFile a, b;
    ASSERT_TRUE(a.Open(dir / "kgcfg/a.cfg"));
    ASSERT_TRUE(b.Open(dir / "kgcfg/b.cfg"));
    EXPECT_EQ(a.GetRawValue("Config", "Specific", "<none>"), "0");
    EXPECT_EQ(b.GetRawValue("Config", "Specific", "<none>"), "");
    EXPECT_EQ(a.GetRawValue("Plugins", "Controller", "<none>"), "");
    EXPECT_TRUE(dir.Exists("rcfg/aOpenGL.cfg"));
    EXPECT_TRUE(dir.Exists("rcfg/bSoftGPU.cfg"));
}

// These files are all skipped and counted 0, and kgcfg/ is not created: a name already ending in a
// renderer suffix, a name with a renderer word inside it, a non-.cfg file and a directory named
// like a .cfg file.
TEST(RendererMigration, LeavesNewLayoutFilesAndOtherNamesAlone) {
    TempDir dir;
    dir.Write("rcfg/sfexD3D.cfg", "x");
    dir.Write("rcfg/myOpenGLgame.cfg", "; RendererType=Glide\n");
    dir.Write("rcfg/notes.txt", "; RendererType=Glide\n");
    dir.Write("rcfg/sub.cfg/inner", "");
    EXPECT_EQ(MigrateOldRendererFiles(dir.Path()), 0);
    EXPECT_TRUE(dir.Exists("rcfg/myOpenGLgame.cfg"));
    EXPECT_TRUE(dir.Exists("rcfg/notes.txt"));
    EXPECT_FALSE(dir.Exists("kgcfg"));
}

// A renderer text that would leave rcfg/, or a target that already exists, keeps the old file
// where it is. Both files still count, and the game still gets its kgcfg record.
TEST(RendererMigration, NeverMovesAFileOutOfItsDirectoryOrOverAnotherFile) {
    TempDir dir;
    dir.Write("rcfg/evil.cfg", "; RendererType=/../../x\n");
    dir.Write("rcfg/game.cfg", "; RendererType=Glide\n");
    dir.Write("rcfg/gameGlide.cfg", "newer settings");
    EXPECT_EQ(MigrateOldRendererFiles(dir.Path()), 2);
    EXPECT_TRUE(dir.Exists("rcfg/evil.cfg"));
    EXPECT_EQ(*dir.Read("rcfg/gameGlide.cfg"), "newer settings");
    EXPECT_TRUE(dir.Exists("rcfg/game.cfg"));
    CIniFile ini;
    ASSERT_TRUE(ini.Open(dir / "kgcfg/game.cfg"));
    EXPECT_EQ(ini.GetRawValue("Plugins", "Renderer"), "Glide");
}

TEST(RendererMigration, NotNeededOnceTheDefaultD3DFileExists) {
    TempDir dir;
    EXPECT_TRUE(NeedsRendererMigration(dir.Path()));
    dir.Write("rcfg/defaultD3D.cfg", "");
    EXPECT_FALSE(NeedsRendererMigration(dir.Path()));
    // A base directory that does not exist migrates nothing and returns 0.
    EXPECT_EQ(MigrateOldRendererFiles(dir.Path() + "missing/"), 0);
}

} // namespace
