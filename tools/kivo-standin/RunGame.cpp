#include "StandIn.h"

#include "app/FileIO.h"

#include <cstdio>
#include <string>

int RunGame(const std::vector<std::string>& args) {
    // Record the argument vector so tests can see exactly what the front end passed.
    std::string line;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            line += '\t';
        line += args[i];
    }
    line += '\n';
    AppendToFile(StandInDirectory() + "standin-runs.log", line);
    std::printf("kivo stand-in: %zu arguments\n", args.size());
    return 0;
}
