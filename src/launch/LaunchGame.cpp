/*
 * Turns a LaunchRequest into the emulator's argument vector and its joined text, then runs it.
 * LaunchGame chains BuildLaunchCommand, which refuses names that would leave their directory and
 * checks the controller files, into RunLaunchCommand. RunLaunchCommand calls the hooks around the
 * run and either captures the output for a message box and the debug log, or runs plainly and
 * reports a failure to start. Every path argument starts with the program directory, given a
 * trailing separator.
 */
#include "launch/LaunchGame.h"

#include "app/FileIO.h"
#include "app/MessageService.h"
#include "controller/ControllerSettings.h"
#include "emucfg/EmulatorOptions.h"
#include "launch/CommandLine.h"
#include "launch/DebugLog.h"
#include "platform/ProgramDirectory.h"
#include "renderer/RendererTypes.h"

namespace {

constexpr int kSoftGpuIndex = static_cast<int>(RendererKind::SoftGPU);

// Adds a separator so that appending a name forms a path; an empty directory stays empty.
std::string WithTrailingSep(std::string dir) {
    if (!dir.empty() && dir.back() != kPathSep)
        dir += kPathSep;
    return dir;
}

} // namespace

std::string InvalidSetNameMessage(const std::string& setName) {
    return "Invalid set name: \"" + setName + "\"";
}

int ParseGameNumber(std::string_view columnText) {
    return ParseLeadingInt(columnText);
}

RendererChoice ResolveRenderer(std::string_view prefix, int rendererIndex, bool softGpuUsesCfgFile) {
    // Out-of-range indexes fall back to 0, so the renderer name functions only see valid indexes.
    if (rendererIndex < 0 || rendererIndex >= kRendererCount)
        rendererIndex = 0;
    RendererChoice choice;
    choice.module = std::string(RendererModuleName(rendererIndex));
    // Only SoftGPU with its file option off gets no file name; every other renderer gets one.
    if (rendererIndex != kSoftGpuIndex || softGpuUsesCfgFile)
        choice.fileName = RendererFileName(prefix, rendererIndex);
    return choice;
}

bool CheckControllerFilesForLaunch(const std::string& programDir, const std::string& setName) {
    // Each missing part gets its own message before the summary, so the user sees all of them.
    ControllerFilesPresent present = CheckControllerFiles(programDir, setName);
    if (!present.configFile)
        ShowMessage("Please recreate config file\nclick on \"Edit Controller layout\" and then \"OK\"",
                    "No controller config file found", MsgButtons::Ok, MsgIcon::Stop);
    if (!present.plugin)
        ShowMessage("\"Can not locate\n" + ControllerPluginPath(WithTrailingSep(programDir)) + "\"",
                    "No controller plugin found", MsgButtons::Ok, MsgIcon::Stop);
    // False makes the launch go on without the controller options rather than stopping it.
    if (!present.Both()) {
        ShowMessage("Reverting to default controller.kvo ", "Unable to use controller plugin", MsgButtons::Ok,
                    MsgIcon::Stop);
        return false;
    }
    return true;
}

std::optional<LaunchCommand> BuildLaunchCommand(const std::string& programDir, const LaunchRequest& request) {
    if (!IsSafeFileName(request.setName) || !IsSafeFileName(request.rendererPrefix)) {
        ShowMessage(InvalidSetNameMessage(request.setName), std::string(), MsgButtons::Ok, MsgIcon::Stop);
        return std::nullopt;
    }
    const std::string s = WithTrailingSep(programDir);
    LaunchCommand cmd;
    auto& argv = cmd.argv;
    argv.push_back(EmulatorExecutableName());
    argv.push_back(FormatInt(request.gameNumber));
    argv.push_back("--use-config-file=" + s + ApplicableOptionFile(request.setName, request.gameSpecific));
    RendererChoice renderer =
        ResolveRenderer(request.rendererPrefix, request.rendererIndex, request.softGpuUsesCfgFile);
    argv.push_back("--renderer=" + s + renderer.module);
    if (!renderer.fileName.empty())
        argv.push_back("--use-renderer-cfg-file=" + s + std::string(kRendererDir) + renderer.fileName);
    // The check runs only when the controller is asked for; when it fails, both controller options
    // are left out and the run goes on.
    if (request.useController && CheckControllerFilesForLaunch(s, request.setName)) {
        const std::string pcfg = s + std::string(kControllerDir) + kPathSep;
        argv.push_back("--controller=" + pcfg + std::string(kControllerPluginModule));
        // The controller file is the set name followed by "cp.cfg", in the controller directory.
        argv.push_back("--use-controller-cfg-file=" + pcfg + request.setName + "cp.cfg");
    }
    if (request.netServer)
        argv.push_back("--netgame-server");
    if (request.netConnect)
        argv.push_back("--netgame-connect=" + request.connectAddress);
    // text is joined from the finished argv, so the log and the display show exactly what runs.
    cmd.text = JoinCommandLine(argv);
    return cmd;
}

std::string OutputCutNote(std::size_t keptBytes) {
    return "\n[KiVoGUI: the output was cut after " + std::to_string(keptBytes) +
           " bytes; the rest was read and dropped]\n";
}

// built is set true here, so only LaunchGame's refusal path reports false.
LaunchOutcome RunLaunchCommand(const std::string& programDir, LaunchCommand command, bool showOutput,
                               bool writeLog, const LaunchHooks& hooks, std::size_t maxOutputBytes) {
    LaunchOutcome outcome;
    outcome.built = true;
    outcome.command = std::move(command);
    if (hooks.beforeRun)
        hooks.beforeRun();
    if (showOutput) {
        CapturedOutput captured = RunCapturedWithMessages(outcome.command.argv, programDir, maxOutputBytes);
        outcome.status = captured.status;
        outcome.truncated = captured.truncated;
        outcome.output = std::move(captured.output);
        // The note gives maxOutputBytes, the cap, as the number of bytes kept.
        if (outcome.truncated)
            outcome.output += OutputCutNote(maxOutputBytes);
        // Output is shown and logged only when the run status is Ok; on any other status this
        // function shows and logs nothing.
        if (outcome.status == RunStatus::Ok) {
            if (hooks.showOutput)
                hooks.showOutput(outcome.output);
            else
                ShowMessage(outcome.output, std::string(), MsgButtons::Ok, MsgIcon::None);
            // AppendDebugLog's result is ignored, so a log that cannot be written leaves the
            // outcome unchanged.
            if (writeLog)
                AppendDebugLog(programDir, outcome.command.text, outcome.output);
        }
    } else {
        outcome.status = CurrentProcessRunner().RunAndWait(outcome.command.argv, programDir, programDir);
        if (outcome.status != RunStatus::Ok)
            ShowMessage("Failed to run command line", "Error", MsgButtons::Ok, MsgIcon::Stop);
    }
    // afterRun is called on every path that called beforeRun, failed runs included.
    if (hooks.afterRun)
        hooks.afterRun();
    return outcome;
}

LaunchOutcome LaunchGame(const std::string& programDir, const LaunchRequest& request, bool showOutput,
                         bool writeLog, const LaunchHooks& hooks, std::size_t maxOutputBytes) {
    std::optional<LaunchCommand> cmd = BuildLaunchCommand(programDir, request);
    // A refused command returns a default outcome: built false, status StartFailed, no output, and
    // neither hook called.
    if (!cmd)
        return LaunchOutcome{};
    return RunLaunchCommand(programDir, std::move(*cmd), showOutput, writeLog, hooks, maxOutputBytes);
}
