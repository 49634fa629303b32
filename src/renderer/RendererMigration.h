#pragma once
// One-time conversion of the older layout with one renderer file per game (rcfg/<set>.cfg) that
// carried the game's choices as comment keys.

#include <string>

// True when rcfg/defaultD3D.cfg cannot be opened: the main window then runs the conversion.
bool NeedsRendererMigration(const std::string& programDir);

// Renames every old rcfg/<base>.cfg to rcfg/<base><RendererType>.cfg and records the game's choices
// in kgcfg/<base>.cfg ([Plugins] Controller, Renderer, Trainer; [Config] Specific). Returns the
// number of files converted.
int MigrateOldRendererFiles(const std::string& programDir);
