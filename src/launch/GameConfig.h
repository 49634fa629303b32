#pragma once
// The per-game front-end configuration kgcfg/<name>.cfg: renderer type, controller plug-in use,
// trainer choice and whether the game has an emulator option file of its own.

#include <string>

struct GameConfig {
    bool useController = false;
    std::string renderer = "D3D";
    bool trainer = false;
    bool specific = false;
};

enum class GameConfigMode { Save = 1, Load = 2, Create = 3 };

// The per-game front-end file kgcfg/<name>.cfg. Load fills `config` (renderer as stored; the caller
// turns an exact type name into a page index). Save/Create write `config` (Create: renderer "D3D").
// kgcfg/ is created first. A new or incomplete file (no Renderer value) is given the defaults on
// Load. Returns false when the file could not be opened or created, or when `name` would leave
// kgcfg/ (Load then leaves the defaults in `config`).
bool ProcessGameConfig(const std::string& programDir, const std::string& name, GameConfigMode mode,
                       GameConfig& config);

// The text a new kgcfg file receives from ProcessGameConfig(Create): the default configuration.
std::string DefaultGameConfigText();
