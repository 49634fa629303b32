// Special files, dangling symlinks and what a killed or failed write leaves behind, in the places
// the program reads and writes. A reader that blocked on a FIFO would hang: ctest's timeout fails it.

#include "app/FileIO.h"
#include "app/IniFile.h"
#include "app/ProgramSettings.h"
#include "catalogue/Catalogue.h"
#include "controller/ControllerSettings.h"
#include "core/catalogue/CatalogueFixture.h"
#include "emucfg/EmulatorOptions.h"
#include "launch/DebugLog.h"
#include "launch/GameConfig.h"
#include "renderer/RendererFiles.h"
#include "support/RecordingMessageService.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

namespace fs = std::filesystem;

namespace {

// A program directory with one complete game, "sfex".
struct GameDir : ProgramDirFixture {
    GameDir() {
        Dat(DatSpec("sfex", {{"a.bin", "AAAA"}}));
        Zip("sfex", {{"a.bin", "AAAA"}});
    }
    std::vector<GameRecord> Load() {
        RecordingSink sink;
        std::string audit;
        LoadCatalogue(Path(), sink, audit, nullptr);
        return sink.records;
    }
    void Fifo(const std::string& name) {
        fs::create_directories(fs::path(*this / name).parent_path());
        fs::remove(*this / name);
        ASSERT_EQ(::mkfifo((*this / name).c_str(), 0644), 0);
    }
    bool IsFifo(const std::string& name) const { return fs::is_fifo(fs::symlink_status(*this / name)); }
};

struct FifoCase {
    const char* name;
    const char* place;
    // Runs what reads the place and checks its outcome.
    std::function<void(GameDir&)> run;
};

void ExpectCompleteGame(GameDir& dir) {
    auto records = dir.Load();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].status, RomStatus::Complete);
}

const FifoCase kFifoCases[] = {
    // The default option file reads as missing: it is written again and the ROM folder found.
    {"DefaultOptionFile", "kcfg/defaultkivo.cfg",
     [](GameDir& dir) {
         ExpectCompleteGame(dir);
         EXPECT_NE(dir.Read("kcfg/defaultkivo.cfg").value_or("").find("--roms-directory=./roms"),
                   std::string::npos);
     }},
    // The per-game file is not a file the load can use; the game takes the default configuration.
    {"GameConfig", "kgcfg/sfex.cfg", [](GameDir& dir) { ExpectCompleteGame(dir); }},
    {"RendererLineFile", "rcfg/sfexD3D.cfg",
     [](GameDir& dir) {
         RendererSettingsSet set;
         set.d3d.xSize = "1";
         LoadRendererFiles(dir.Path(), "sfex", set);
         EXPECT_EQ(set.d3d, D3DSettings{});
     }},
    {"RendererIniFile", "rcfg/sfexSoftGPU.cfg",
     [](GameDir& dir) {
         RendererSettingsSet set;
         set.softGpu.resX = "1";
         LoadRendererFiles(dir.Path(), "sfex", set);
         EXPECT_EQ(set.softGpu, SoftGpuSettings{});
     }},
    {"ControllerFile", "pcfg/sfexcp.cfg",
     [](GameDir& dir) {
         ControllerLoadResult r = LoadControllerSettings(dir.Path(), {"sfex", "", "ZN1"});
         EXPECT_EQ(r.status, ControllerLoadStatus::Loaded);
         EXPECT_TRUE(r.fromDefaults);
     }},
    {"ProgramSettings", "KiVoGUI.ini",
     [](GameDir& dir) {
         CIniFile ini;
         EXPECT_FALSE(ProgramSettings::Open(ini, dir.Path()));
         EXPECT_EQ(ProgramSettings::ReadInt(ini, ProgramSettings::kRolloverTime), 5);
     }},
    {"DebugLog", "KiVoGUIDebug.log",
     [](GameDir& dir) { EXPECT_FALSE(AppendDebugLog(dir.Path(), "kivo 1", "output")); }},
};

class FifoInPlaceOfFile : public ::testing::TestWithParam<FifoCase> {};

TEST_P(FifoInPlaceOfFile, ReadsAsMissingAndReturnsAtOnce) {
    RecordingMessageService messages;
    GameDir dir;
    dir.Fifo(GetParam().place);
    GetParam().run(dir);
}

INSTANTIATE_TEST_SUITE_P(Places, FifoInPlaceOfFile, ::testing::ValuesIn(kFifoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpecialFiles, OnlyRegularFilesAreRead) {
    TempDir dir;
    dir.Write("dir/.keep", "");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir / "device");
    for (const char* name : {"dir", "fifo", "device"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ReadWholeFile(dir / name));
        CIniFile ini;
        EXPECT_FALSE(ini.Open(dir / name, false, true));
        EXPECT_TRUE(ini.FilePath().empty());
    }
}

// A dangling symlink where a file is written: its target, outside the program directory, is
// never created. The atomic writers replace the link itself; the debug log refuses to append.
struct SymlinkCase {
    const char* name;
    const char* place;
    std::function<void(GameDir&)> write;
};

const SymlinkCase kSymlinkCases[] = {
    {"GameConfigOfLoad", "kgcfg/sfex.cfg", [](GameDir& dir) { ExpectCompleteGame(dir); }},
    {"ProgramSettings", "KiVoGUI.ini",
     [](GameDir& dir) {
         CIniFile ini;
         ProgramSettings::Open(ini, dir.Path());
         ProgramSettings::WriteInt(ini, ProgramSettings::kSortCol, 3);
     }},
    {"ControllerFile", "pcfg/sfexcp.cfg",
     [](GameDir& dir) {
         EXPECT_TRUE(SaveControllerSettings(dir.Path(), {"sfex", "", "ZN1"}, {}));
     }},
    {"RendererFiles", "rcfg/sfexSoftGPU.cfg",
     [](GameDir& dir) { EXPECT_TRUE(SaveRendererFiles(dir.Path(), "sfex", {})); }},
    {"OptionFile", "kcfg/sfexkivo.cfg",
     [](GameDir& dir) { EXPECT_TRUE(SaveEmulatorOptions(dir.Path(), "sfex", {})); }},
    {"DebugLog", "KiVoGUIDebug.log",
     [](GameDir& dir) { EXPECT_FALSE(AppendDebugLog(dir.Path(), "kivo 1", "output")); }},
};

class DanglingSymlink : public ::testing::TestWithParam<SymlinkCase> {};

TEST_P(DanglingSymlink, TargetIsNeverCreated) {
    RecordingMessageService messages;
    GameDir dir;
    TempDir outside;
    const std::string target = outside / "created-by-mistake";
    fs::create_directories(fs::path(dir / GetParam().place).parent_path());
    fs::create_symlink(target, dir / GetParam().place);

    GetParam().write(dir);

    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    const fs::file_status placed = fs::symlink_status(dir / GetParam().place);
    EXPECT_TRUE(fs::is_symlink(placed) || fs::is_regular_file(placed));
    if (fs::is_regular_file(placed)) {
        EXPECT_GT(fs::file_size(dir / GetParam().place), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, DanglingSymlink, ::testing::ValuesIn(kSymlinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

void MakeOld(const std::string& path) {
    struct timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimes(path.c_str(), old), 0);
}

// A first load killed between creating and renaming (or a full disk) left 0-byte files and a
// temporary file: the next load rewrites the files with defaults and removes the temporary file.
TEST(KilledFirstLoad, NextLoadLeavesNoEmptyFileAndNoStaleTemporaryFile) {
    RecordingMessageService messages;
    GameDir dir;
    dir.Write("kgcfg/sfex.cfg", "");
    const std::string stale = dir.Write("kgcfg/sfex.cfg.tmpAb12Cd", "[Plugins]\r\n");
    MakeOld(stale);
    const std::string young = dir.Write("kgcfg/other.cfg.tmpXy34Zw", "[Plugins]\r\n");
    dir.Write("kcfg/defaultkivo.cfg", "");
    const std::string staleOption = dir.Write("kcfg/defaultkivo.cfg.tmp0a1B2c", "");
    MakeOld(staleOption);

    ExpectCompleteGame(dir);

    GameConfig config;
    config.renderer = "none";
    ASSERT_TRUE(ProcessGameConfig(dir.Path(), "sfex", GameConfigMode::Load, config));
    EXPECT_EQ(config.renderer, "D3D");
    EXPECT_NE(dir.Read("kgcfg/sfex.cfg").value_or(""), "");
    EXPECT_NE(dir.Read("kcfg/defaultkivo.cfg").value_or(""), "");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(staleOption));
    EXPECT_TRUE(fs::exists(young)); // may belong to a write under way elsewhere
}

// Every per-game file that is empty on disk reads as missing and is written with the defaults
// by the operation that loads it.
struct EmptyFileCase {
    const char* name;
    const char* place;
    std::function<void(GameDir&)> load;
};

const EmptyFileCase kEmptyCases[] = {
    {"GameConfig", "kgcfg/sfex.cfg",
     [](GameDir& dir) {
         GameConfig c;
         ProcessGameConfig(dir.Path(), "sfex", GameConfigMode::Load, c);
     }},
    {"RendererLineFile", "rcfg/sfexGlide.cfg",
     [](GameDir& dir) {
         RendererSettingsSet set;
         LoadRendererFiles(dir.Path(), "sfex", set);
     }},
    {"RendererIniFile", "rcfg/sfexSoftGPU.cfg",
     [](GameDir& dir) {
         RendererSettingsSet set;
         LoadRendererFiles(dir.Path(), "sfex", set);
     }},
    {"DefaultOptionFile", "kcfg/defaultkivo.cfg",
     [](GameDir& dir) {
         EmulatorOptions o;
         o.romsDirectory = "elsewhere";
         EXPECT_TRUE(LoadEmulatorOptions(dir.Path(), "", o));
         EXPECT_EQ(o.romsDirectory, "./roms");
     }},
    {"ControllerDefaultsFile", "pcfg/defaultZN1cp.cfg",
     [](GameDir& dir) {
         ControllerLoadResult r = LoadControllerSettings(dir.Path(), {"sfex", "", "ZN1"});
         EXPECT_EQ(r.status, ControllerLoadStatus::Loaded);
     }},
};

class EmptyPerGameFile : public ::testing::TestWithParam<EmptyFileCase> {};

TEST_P(EmptyPerGameFile, CountsAsMissingAndIsRewritten) {
    RecordingMessageService messages;
    GameDir dir;
    dir.Write(GetParam().place, "");
    GetParam().load(dir);
    EXPECT_NE(dir.Read(GetParam().place).value_or(""), "");
}

INSTANTIATE_TEST_SUITE_P(Places, EmptyPerGameFile, ::testing::ValuesIn(kEmptyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
