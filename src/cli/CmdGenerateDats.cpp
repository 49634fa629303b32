// generate-dats: runs "kivo --list-sets" and rewrites dats/ and gamenum.dat, as the "create dats"
// command does.

#include "catalogue/DatGeneration.h"
#include "cli/Commands.h"

#include <cstdio>
#include <string>

namespace {

// Refused names may hold control characters; they are shown escaped.
std::string Printable(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace

int CmdGenerateDats(const CliArgs& args, const std::string& programDir) {
    if (!args.empty()) {
        std::fprintf(
            stderr,
            "kivogui-cli: generate-dats: unexpected argument '%s'\nUsage: kivogui-cli generate-dats\n",
            args.front().c_str());
        return 2;
    }
    DatGenerationStats stats;
    if (!GenerateDats(programDir, &stats))
        return 1; // "Failed to run command line" is already on standard error
    for (const std::string& name : stats.refused)
        std::fprintf(stderr, "kivogui-cli: generate-dats: set name '%s' refused (it would leave dats/)\n",
                     Printable(name).c_str());
    for (const std::string& name : stats.notWritten)
        std::fprintf(stderr, "kivogui-cli: generate-dats: dats/%s.dat could not be written\n",
                     Printable(name).c_str());
    std::printf("%d records, %d dat files written\n", stats.records, stats.written);
    return stats.notWritten.empty() && !stats.truncated ? 0 : 1; // a cut list is a failed generation
}
