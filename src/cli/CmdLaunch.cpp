#include "cli/Commands.h"

#include <cstdio>

int CmdCommandLine(const CliArgs&, const std::string&) {
    std::fputs("kivogui-cli: this command is not available in this build yet\n", stderr);
    return 1;
}

int CmdRun(const CliArgs&, const std::string&) {
    std::fputs("kivogui-cli: this command is not available in this build yet\n", stderr);
    return 1;
}
