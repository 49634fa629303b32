// A stand-in for the kivo emulator. It emulates nothing: it answers the front end the way the
// real emulator does, so that the front end can be run and tested end to end.

#include "StandIn.h"

#include <climits>
#include <string>
#include <unistd.h>
#include <vector>

std::string StandInDirectory() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "./";
    std::string exe(buf, static_cast<size_t>(n));
    return exe.substr(0, exe.find_last_of('/') + 1);
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--list-sets")
        return RunListSets();
    return RunGame(args);
}
