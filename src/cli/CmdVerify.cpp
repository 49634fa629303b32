// verify: reads every ROM file's data, checks it against the dat and writes verify_df.txt.

#include "catalogue/DatFile.h"
#include "catalogue/RomVerify.h"
#include "cli/Commands.h"
#include "platform/ProgramDirectory.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// "verify: 1,234 / 40,000 games" on standard error when it is a terminal, a few times a second.
class TerminalProgress : public IVerifyProgress {
public:
    // Progress is drawn only when standard error is a terminal, so redirected output stays free of
    // carriage returns.
    TerminalProgress() : show_(::isatty(STDERR_FILENO) == 1) {}
    // Ends the line that "\r" kept rewriting, so later output starts on a fresh line.
    ~TerminalProgress() override {
        if (shown_)
            std::fputs("\n", stderr);
    }
    void Progress(size_t done, size_t total) override {
        if (!show_)
            return;
        std::fprintf(stderr, "\rverify: %zu / %zu games", done, total);
        std::fflush(stderr);
        shown_ = true;
    }

private:
    bool show_;
    bool shown_ = false;
};

} // namespace

int CmdVerify(const CliArgs& args, const std::string& programDir) {
    std::vector<std::string> sets;
    // binary_search needs this list sorted; it relies on the order ListDatBaseNames returns.
    const std::vector<std::string> known = ListDatBaseNames(programDir);
    for (const std::string& a : args) {
        if (!a.empty() && a.front() == '-') {
            std::fprintf(stderr,
                         "kivogui-cli: verify: unknown option '%s'\nUsage: kivogui-cli verify [SET...]\n",
                         a.c_str());
            return 2;
        }
        // Each named set must have a dat file. A repeated name is kept once, in the order first
        // given.
        if (!std::binary_search(known.begin(), known.end(), a)) {
            std::fprintf(stderr, "kivogui-cli: verify: no game '%s' (no dats/%s.dat)\n", a.c_str(),
                         a.c_str());
            return 2;
        }
        if (std::find(sets.begin(), sets.end(), a) == sets.end())
            sets.push_back(a);
    }
    // With any argument this is never reached, because every name has already failed the lookup
    // with code 2.
    if (known.empty()) {
        std::fputs("kivogui-cli: verify: no dat files in dats/ (run generate-dats first)\n", stderr);
        return 1;
    }

    VerifyResult result;
    {
        TerminalProgress progress;
        result = VerifyRoms(programDir, sets, progress);
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string path = JoinPath(programDir, kVerifyFileName);
    if (!WriteVerifyReport(programDir, result, local)) {
        std::fprintf(stderr, "%s was not created\n", path.c_str());
        return 1;
    }
    std::printf("%s\n", path.c_str());
    std::fprintf(stderr, "%s\n", VerifySummaryLine(result.summary).c_str());
    // A check that ran but found problems also returns 1.
    return result.summary.AllGood() ? 0 : 1;
}
