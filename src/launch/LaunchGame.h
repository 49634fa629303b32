#pragma once
// LaunchGame: the emulator's command line from the game and the main window's choices, and the
// run with its result handling (output box, debug log, failure message).

#include "app/ProcessRunner.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Everything one launch depends on, as plain values.
struct LaunchRequest {
    int gameNumber = 0;
    std::string setName;
    std::string rendererPrefix;     // "temp" (run now) or the set name (run and save)
    int rendererIndex = 0;          // 0 D3D, 1 OpenGL, 2 Glide, 3 SoftGPU; any other value is D3D
    bool gameSpecific = false;      // the game has its own emulator option file (box IDC_USE_GAME_SETTINGS)
    bool useController = false;     // the game uses the controller plug-in
    bool softGpuUsesCfgFile = true; // the SoftGPU page's configuration-file option
    bool netServer = false;         // box IDC_RUN_SERVER
    bool netConnect = false;        // box IDC_CONNECT_TO_IP
    std::string connectAddress;     // the address control IDC_SERVER_ADDRESS, dotted
};

struct LaunchCommand {
    std::vector<std::string> argv; // what the process is started with
    std::string text;              // the same as one line, for the debug log and for display
};

// The game number of a list row: the leading decimal number of the whole column text (a leading
// blank skipped), so that game 100 stays 100.
int ParseGameNumber(std::string_view columnText);

// The renderer module of an index and its file name below rcfg/ (prefix + type name + ".cfg");
// the file name is empty for SoftGPU with its configuration-file option off.
struct RendererChoice {
    std::string module;
    std::string fileName;
};
RendererChoice ResolveRenderer(std::string_view prefix, int rendererIndex, bool softGpuUsesCfgFile);

// The controller check of a launch: shows "No controller config file found" and/or "No controller
// plugin found", then "Unable to use controller plugin", for what is missing. True when both the
// game's controller file and the plug-in are there.
bool CheckControllerFilesForLaunch(const std::string& programDir, const std::string& setName);

// Builds the command line: "kivo N", --use-config-file=, --renderer=, --use-renderer-cfg-file=,
// the controller options (after the check above), --netgame-server, --netgame-connect=. Every
// path starts with the program directory. nullopt, with a message, when the set name or the
// renderer prefix would leave its directory.
std::optional<LaunchCommand> BuildLaunchCommand(const std::string& programDir, const LaunchRequest& request);

// The refusal of a set name that would leave its directory.
std::string InvalidSetNameMessage(const std::string& setName);

// Hides and shows the main window around the run; either may be empty. `showOutput`, when set,
// shows a captured run's output in place of the message box (a window that scrolls).
struct LaunchHooks {
    std::function<void()> beforeRun;
    std::function<void()> afterRun;
    std::function<void(const std::string& output)> showOutput;
};

struct LaunchOutcome {
    bool built = false; // false: the command line was refused and nothing ran
    LaunchCommand command;
    RunStatus status = RunStatus::StartFailed;
    std::string output;     // captured runs: the output as shown (with the cut note when cut)
    bool truncated = false; // captured runs: the output passed the cap
};

// The note added to captured output that passed the cap.
std::string OutputCutNote(std::size_t keptBytes);

// Builds the line and runs it with the program directory as working directory: captured when
// `showOutput` (box IDC_SHOW_OUTPUT), then the whole output in one box and, when `writeLog`
// ("WriteLogOnShowOutput" is 1), a debug log entry; plain otherwise, with "Failed to run command
// line" (caption "Error") when it cannot start.
LaunchOutcome LaunchGame(const std::string& programDir, const LaunchRequest& request, bool showOutput,
                         bool writeLog, const LaunchHooks& hooks = {},
                         std::size_t maxOutputBytes = kMaxCapturedOutput);

// Runs a built command line and handles its result as LaunchGame does.
LaunchOutcome RunLaunchCommand(const std::string& programDir, LaunchCommand command, bool showOutput,
                               bool writeLog, const LaunchHooks& hooks = {},
                               std::size_t maxOutputBytes = kMaxCapturedOutput);
