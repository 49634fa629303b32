// kivogui-cli: the front end's catalogue and launch operations without a window.

#include "app/MessageService.h"
#include "app/ProgramFolder.h"
#include "cli/Commands.h"
#include "platform/ProgramDirectory.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* kUsage =
    "Usage: kivogui-cli [--program-dir DIR] COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  generate-dats                 run 'kivo --list-sets' and rewrite dats/ and gamenum.dat\n"
    "  audit                         write audit_df.txt and print its path\n"
    "  verify [SET...]               read every ROM file's data (of all games, or of the SETs),\n"
    "                                check it against the dats, write verify_df.txt and print\n"
    "                                its path; exit status 1 when a file is not good\n"
    "  list [--available]            print the game list rows (tab-separated columns)\n"
    "  command-line SET [--run-now] [--server] [--connect ADDR]\n"
    "                                print the command line a launch of SET would use\n"
    "  run SET [--run-now] [--server] [--connect ADDR]\n"
    "                                print it, then run the emulator as the front end does\n"
    "\n"
    "Options:\n"
    "  --program-dir DIR             use DIR as the program directory (default: the executable's\n"
    "                                folder when kivo is there, else the folder chosen in KiVoGUI)\n"
    "  --help                        show this text\n"
    "  --version                     show the version\n"
    "\n"
    "Exit status: 0 success, 1 the command failed, 2 bad usage.\n";

// One name and handler per command; each handler gets the arguments after the command name and the
// resolved program folder.
struct Command {
    const char* name;
    int (*run)(const CliArgs&, const std::string&);
};

// Searched in order by exact name; no prefixes or aliases.
const Command kCommands[] = {
    {"generate-dats", CmdGenerateDats}, {"audit", CmdAudit}, {"verify", CmdVerify}, {"list", CmdList},
    {"command-line", CmdCommandLine},   {"run", CmdRun},
};

} // namespace

int main(int argc, char** argv) {
    StderrMessageService messages;
    // Installed before any command runs, so the messages the commands show go through it.
    SetMessageService(&messages);

    std::string programDir;
    int i = 1;
    // Only options before the command are handled here; everything after the command name goes to
    // the command. "--help" or "--version" ends the program at once, even after "--program-dir
    // DIR".
    for (; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("kivogui-cli %s\n", AppVersion());
            return 0;
        }
        if (a == "--program-dir") {
            if (i + 1 >= argc) {
                std::fputs("kivogui-cli: --program-dir needs a directory\n", stderr);
                return 2;
            }
            programDir = argv[++i];
            continue;
        }
        // The equals form; "--program-dir=" with nothing after it leaves the directory empty, as
        // if not given.
        if (a.rfind("--program-dir=", 0) == 0) {
            programDir = a.substr(std::strlen("--program-dir="));
            continue;
        }
        // The first argument that is not one of these options is the command, so an unknown option
        // such as "--foo" is reported as an unknown command.
        break;
    }
    // Options alone, with no command: usage goes to stderr and the status is 2.
    if (i >= argc) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!programDir.empty())
        SetProgramDirectory(programDir);
    std::string command = argv[i];
    CliArgs args(argv + i + 1, argv + argc);
    for (const auto& c : kCommands) {
        if (command != c.name)
            continue;
        // The folder is resolved only once a command matches. A directory from the options is
        // passed only when one was given; otherwise the resolution is left to the executable's
        // folder.
        const ProgramFolderResolution r = ResolveProgramFolder(
            programDir.empty() ? std::string() : GetProgramDirectory(), ExecutableDirectory());
        // Having no program folder counts as bad usage, status 2, before the command runs.
        if (r.source == ProgramFolderSource::None) {
            std::fprintf(stderr, "kivogui-cli: %s\n", NoProgramFolderMessage(r).c_str());
            return 2;
        }
        return c.run(args, r.dir);
    }
    std::fprintf(stderr, "kivogui-cli: unknown command '%s'\n\n%s", command.c_str(), kUsage);
    return 2;
}
