#pragma once
// Run now and run and save: what is written before the launch, and which renderer it names.

#include "launch/GameConfig.h"
#include "launch/LaunchGame.h"
#include "launch/Shortcut.h"
#include "renderer/RendererSettings.h"

#include <optional>
#include <string>

// The main window's state that a launch reads.
struct LaunchWindowState {
    std::string gameNumberText; // list column 0 of the selected row
    std::string setName;        // list column 2; empty when no game is selected
    int activePage = 0;         // the renderer page in front: 0 D3D, 1 OpenGL, 2 Glide, 3 SoftGPU
    RendererSettingsSet pages;  // the values the four renderer pages show
    GameConfig config;          // use-controller flag, trainer (IDC_USE_TRAINER), game-specific
                       // (IDC_USE_GAME_SETTINGS); its renderer is not read: the active page stands for it
    bool netServer = false;     // IDC_RUN_SERVER
    bool netConnect = false;    // IDC_CONNECT_TO_IP
    std::string connectAddress; // IDC_SERVER_ADDRESS
    bool showOutput = false;    // IDC_SHOW_OUTPUT
    bool writeLogOnShowOutput = false;
};

// What the save button stores for a configuration name: kgcfg/<name>.cfg with the active page as
// renderer, then the four renderer files. False when any file was not written.
bool StoreGameConfig(const std::string& programDir, const std::string& name, const LaunchWindowState& state);
// The same, naming the first file (relative to the program directory) that was not written; empty
// when every file was.
std::string StoreGameConfigFiles(const std::string& programDir, const std::string& name,
                                 const LaunchWindowState& state);
// "<file> could not be written: the game was not started"
std::string NotWrittenMessage(const std::string& file);

// Run now: "No Game Selected" without a set name; otherwise the active page is saved under "temp"
// (nothing else is written) and the request names the temp file of the active page. When that
// file cannot be written, NotWrittenMessage is shown and nothing is launched.
std::optional<LaunchRequest> PrepareRunNow(const std::string& programDir, const LaunchWindowState& state);

// Run and save: "No Game Selected" without a set name; otherwise the game's configuration is
// stored and the request names the game's own files and the renderer stored in kgcfg. When a file
// of the game cannot be written, NotWrittenMessage names it and nothing is launched.
std::optional<LaunchRequest> PrepareRunAndSave(const std::string& programDir, const LaunchWindowState& state);

// The whole launches: prepare, build, run with the state's output and log settings.
LaunchOutcome RunNow(const std::string& programDir, const LaunchWindowState& state,
                     const LaunchHooks& hooks = {});
LaunchOutcome RunAndSave(const std::string& programDir, const LaunchWindowState& state,
                         const LaunchHooks& hooks = {});

// The window state a game's stored configuration gives (as selecting it in the list would):
// kgcfg/<set>.cfg loaded (created with defaults when missing), the four renderer files loaded,
// the stored renderer in front. Network, output and log settings are left off.
LaunchWindowState WindowStateFromStoredConfig(const std::string& programDir, int gameNumber,
                                              const std::string& setName);

// The request a launch of the state would make, without writing anything: prefix "temp" and the
// active page for run now, the set name and the active page (which run and save stores) otherwise.
LaunchRequest RequestFromState(const LaunchWindowState& state, bool runNow);

// The desktop shortcut button: "No Game Selected" without a set name; otherwise the active page is
// saved under the set name (so the file the shortcut names holds the values shown) and the request
// for CreateDesktopShortcut (launch/Shortcut.h) is returned.
std::optional<ShortcutRequest> PrepareShortcut(const std::string& programDir, const LaunchWindowState& state);
