// audit: writes audit_df.txt as the "create audit file" command does and prints its path.

#include "catalogue/AuditReport.h"
#include "cli/Commands.h"
#include "platform/ProgramDirectory.h"

#include <cstdio>

namespace {

// The audit needs the load, not the rows.
struct NoRows : ICatalogueSink {
    void AddGame(const GameRecord&) override {}
};

} // namespace

int CmdAudit(const CliArgs& args, const std::string& programDir) {
    if (!args.empty()) {
        std::fprintf(stderr, "kivogui-cli: audit: unexpected argument '%s'\nUsage: kivogui-cli audit\n",
                     args.front().c_str());
        return 2;
    }
    NoRows sink;
    std::string auditText;
    if (!CreateAuditReport(programDir, sink, auditText))
        return 1; // "<path> was not created" is already on standard error
    std::printf("%s\n", JoinPath(programDir, kAuditFileName).c_str());
    return 0;
}
