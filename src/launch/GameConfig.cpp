/*
 * Reads and writes a game's kgcfg/<name>.cfg through CIniFile. Store writes the four keys in one
 * fixed order; ProcessGameConfig creates kgcfg/, opens the file, then saves, creates or loads, and
 * writes the file back only when its contents changed. DefaultGameConfigText gives the text of a
 * created file without touching the disk.
 */
#include "launch/GameConfig.h"

#include "app/FileIO.h"
#include "app/IniFile.h"
#include "emucfg/EmulatorOptions.h"
#include "platform/ProgramDirectory.h"

namespace {

// Keys in the order a new file receives them.
constexpr const char* kPlugins = "Plugins";
constexpr const char* kConfig = "Config";
constexpr const char* kController = "Controller";
constexpr const char* kRenderer = "Renderer";
constexpr const char* kTrainer = "Trainer";
constexpr const char* kSpecific = "Specific";
constexpr const char* kDefaultRenderer = "D3D";

void Store(CIniFile& ini, const GameConfig& config, const std::string& renderer) {
    ini.SetInt(kPlugins, kController, config.useController ? 1 : 0);
    ini.SetValue(kPlugins, kRenderer, renderer);
    ini.SetInt(kPlugins, kTrainer, config.trainer ? 1 : 0);
    ini.SetInt(kConfig, kSpecific, config.specific ? 1 : 0);
}

} // namespace

bool ProcessGameConfig(const std::string& programDir, const std::string& name, GameConfigMode mode,
                       GameConfig& config) {
    // A name IsSafeFileName refuses is turned away before any directory or file is touched; Load
    // still resets config to its defaults.
    if (!IsSafeFileName(name)) {
        if (mode == GameConfigMode::Load)
            config = GameConfig();
        return false;
    }
    EnsureDirectoryPath(JoinPath(programDir, "kgcfg/"));
    CIniFile ini;
    const bool opened = ini.Open(JoinPath(programDir, "kgcfg/" + name + ".cfg"), true, true, true, false);
    switch (mode) {
    case GameConfigMode::Save:
        // Save keeps the caller's renderer; Create writes the default "D3D" whatever
        // config.renderer holds.
        Store(ini, config, config.renderer);
        break;
    case GameConfigMode::Create:
        Store(ini, config, kDefaultRenderer);
        break;
    case GameConfigMode::Load:
        // An empty Renderer marks a new or incomplete file: all four keys are given their
        // defaults, so the file is written back with them.
        if (ini.GetValue(kPlugins, kRenderer).empty()) {
            ini.SetValue(kPlugins, kController, "0");
            ini.SetValue(kPlugins, kRenderer, kDefaultRenderer);
            ini.SetValue(kPlugins, kTrainer, "0");
            ini.SetValue(kConfig, kSpecific, "0");
        }
        config.useController = ini.GetInt(kPlugins, kController, "0") != 0;
        config.renderer = ini.GetValue(kPlugins, kRenderer, kDefaultRenderer);
        config.trainer = ini.GetInt(kPlugins, kTrainer, "0") != 0;
        config.specific = ini.GetInt(kConfig, kSpecific, "0") != 0;
        break;
    }
    // config is filled even when the file could not be opened, but the call still reports false.
    if (!opened)
        return false;
    // Written here rather than at destruction so that a failed write is reported.
    ini.SetAutoSave(false);
    // An unchanged file is not rewritten; otherwise its whole text replaces it in one atomic
    // write, and a failed write returns false.
    return !ini.IsModified() || WriteFileAtomically(ini.FilePath(), ini.Serialize());
}

std::string DefaultGameConfigText() {
    CIniFile ini;
    Store(ini, GameConfig(), kDefaultRenderer);
    return ini.Serialize();
}
