// command-line and run: the launch of one set from its stored configuration, without a window.

#include "app/FileIO.h"
#include "catalogue/DatFile.h"
#include "cli/Commands.h"
#include "launch/LaunchSequences.h"
#include "platform/ProgramDirectory.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// The parsed command options. The address is set only by the two --connect forms.
struct LaunchArgs {
    std::string setName;
    bool runNow = false;
    bool server = false;
    bool connect = false;
    std::string address;
};

// nullopt (after a message on standard error) on bad usage.
std::optional<LaunchArgs> ParseLaunchArgs(const char* command, const CliArgs& args) {
    LaunchArgs out;
    bool haveSet = false;
    // Options and the set name may come in any order.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--run-now") {
            out.runNow = true;
        } else if (a == "--server") {
            out.server = true;
        } else if (a == "--connect") {
            // The next argument is always taken as the address, even one that starts with '-'.
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "kivogui-cli %s: --connect needs an address\n", command);
                return std::nullopt;
            }
            out.connect = true;
            out.address = args[++i];
        } else if (a.rfind("--connect=", 0) == 0) {
            out.connect = true;
            out.address = a.substr(10);
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "kivogui-cli %s: unknown option '%s'\n", command, a.c_str());
            return std::nullopt;
        } else if (!haveSet) {
            out.setName = a;
            haveSet = true;
        } else {
            std::fprintf(stderr, "kivogui-cli %s: only one set can be named\n", command);
            return std::nullopt;
        }
    }
    // Any number of options without a set is still bad usage.
    if (!haveSet) {
        std::fprintf(stderr, "Usage: kivogui-cli %s SET [--run-now] [--server] [--connect ADDR]\n", command);
        return std::nullopt;
    }
    return out;
}

// The game number of the set as its dat file gives it: dats/<set>.dat when it names the set,
// otherwise the first dat file (in name order) that does.
std::optional<int> GameNumberOfSet(const std::string& programDir, const std::string& setName) {
    const std::string dats = JoinPath(programDir, kDatDirectory);
    // The direct file is tried only for a name IsSafeFileName accepts. It counts only when the
    // record it parses has exactly that name.
    if (IsSafeFileName(setName)) {
        GameRecord record;
        if (ParseDatFile(dats + setName + ".dat", record) && record.name == setName)
            return record.gameNumber;
    }
    // The fallback scans every dat and returns the first whose record names the set. Later matches
    // are ignored.
    for (const std::string& base : ListDatBaseNames(programDir)) {
        GameRecord record;
        if (ParseDatFile(dats + base + ".dat", record) && record.name == setName)
            return record.gameNumber;
    }
    return std::nullopt;
}

// The window state the set's stored configuration gives, with the network options of the command.
std::optional<LaunchWindowState> StateForSet(const char* command, const LaunchArgs& args,
                                             const std::string& programDir) {
    // A name that is rejected or not found makes the command return 1, not the usage code 2.
    if (!IsSafeFileName(args.setName)) {
        std::fprintf(stderr, "kivogui-cli %s: '%s' is not a usable set name\n", command,
                     args.setName.c_str());
        return std::nullopt;
    }
    std::optional<int> number = GameNumberOfSet(programDir, args.setName);
    if (!number) {
        std::fprintf(stderr, "kivogui-cli %s: no dat file in %s%s names the set '%s'\n", command,
                     programDir.c_str(), kDatDirectory, args.setName.c_str());
        return std::nullopt;
    }
    // The command's network options replace whatever the stored configuration held. The address is
    // copied even when --connect was not given, so it is then empty.
    LaunchWindowState state = WindowStateFromStoredConfig(programDir, *number, args.setName);
    state.netServer = args.server;
    state.netConnect = args.connect;
    state.connectAddress = args.address;
    return state;
}

} // namespace

// Prints the command that would be run, without running it. It returns 2 on bad usage, 1 when the
// set or the command cannot be made, and 0 otherwise.
int CmdCommandLine(const CliArgs& args, const std::string& programDir) {
    std::optional<LaunchArgs> parsed = ParseLaunchArgs("command-line", args);
    if (!parsed)
        return 2;
    std::optional<LaunchWindowState> state = StateForSet("command-line", *parsed, programDir);
    if (!state)
        return 1;
    std::optional<LaunchCommand> cmd =
        BuildLaunchCommand(programDir, RequestFromState(*state, parsed->runNow));
    if (!cmd)
        return 1;
    std::printf("%s\n", cmd->text.c_str());
    return 0;
}

int CmdRun(const CliArgs& args, const std::string& programDir) {
    std::optional<LaunchArgs> parsed = ParseLaunchArgs("run", args);
    if (!parsed)
        return 2;
    std::optional<LaunchWindowState> state = StateForSet("run", *parsed, programDir);
    if (!state)
        return 1;
    // --run-now chooses which preparation is used; a failure in either ends the command with 1.
    std::optional<LaunchRequest> request =
        parsed->runNow ? PrepareRunNow(programDir, *state) : PrepareRunAndSave(programDir, *state);
    if (!request)
        return 1;
    std::optional<LaunchCommand> cmd = BuildLaunchCommand(programDir, *request);
    if (!cmd)
        return 1;
    std::printf("%s\n", cmd->text.c_str());
    std::fflush(stdout); // before the emulator writes to the same terminal
    // Any status other than Ok gives exit code 1.
    LaunchOutcome outcome = RunLaunchCommand(programDir, std::move(*cmd), false, false);
    return outcome.status == RunStatus::Ok ? 0 : 1;
}
