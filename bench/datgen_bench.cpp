// Peak memory of "generate-dats" on a 50 MB set list against the largest record in it.
//
//   datgen_bench [benchmark options]
//
// The stand-in emulator (bin/kivo, beside this program) prints a generated list of 40,000 sets
// (about 50 MB, a few set names repeated, one record far larger than the rest). Each case runs in
// a child process of its own, whose peak resident size (getrusage) less that of an idle child is
// the figure: GenerateDats as the program runs it, and as the reference the whole list held and
// cut at once (what generation did before it streamed).

#include "app/MessageService.h"
#include "app/ProcessRunner.h"
#include "catalogue/DatGeneration.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kSets = 40000;
constexpr int kRomLines = 30;
constexpr int kLargestRomLines = 2000;

struct ListLayout {
    std::unique_ptr<TempDir> dir;
    size_t listBytes = 0;
    size_t largestRecord = 0;
};

std::string RomLine(int set, int rom) {
    char b[64];
    std::snprintf(b, sizeof b, "  set%05d_rom%04d.bin          %08x\n", set, rom, set * 131 + rom);
    return b;
}

// A program directory holding the stand-in emulator and the list it prints.
ListLayout& Layout() {
    static ListLayout l = [] {
        ListLayout out;
        out.dir = std::make_unique<TempDir>();
        const fs::path self = fs::read_symlink("/proc/self/exe").parent_path();
        fs::copy_file(self / "kivo", *out.dir / "kivo");
        fs::permissions(*out.dir / "kivo", fs::perms::owner_all);
        std::string list = "KiVo stand-in set list\n";
        for (int i = 1; i <= kSets; ++i) {
            // Every thousandth set repeats the set before it.
            const int name = i % 1000 == 0 ? i - 1 : i;
            char header[96];
            std::snprintf(header, sizeof header, "Game number %d of the bench [set%05d,parent:set%05d]\n", i,
                          name, name > 1 ? name - 1 : 1);
            std::string record = header;
            const int lines = i == kSets / 2 ? kLargestRomLines : kRomLines;
            for (int r = 0; r < lines; ++r)
                record += RomLine(i, r);
            record += '\r';
            out.largestRecord = std::max(out.largestRecord, record.size());
            list += record;
        }
        out.listBytes = list.size();
        out.dir->Write("standin-sets.txt", list);
        return out;
    }();
    return l;
}

// Peak resident kilobytes of a child that runs `work`, as the child itself sees it (RUSAGE_SELF:
// the emulator the child starts, which holds the whole list, is not counted).
long ChildPeakKb(const std::function<void()>& work) {
    std::fflush(nullptr);
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        work();
        rusage self{};
        ::getrusage(RUSAGE_SELF, &self);
        long kb = self.ru_maxrss;
        const bool sent = ::write(fds[1], &kb, sizeof kb) == static_cast<ssize_t>(sizeof kb);
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    long kb = -1;
    if (pid < 0 || ::read(fds[0], &kb, sizeof kb) != static_cast<ssize_t>(sizeof kb))
        kb = -1;
    ::close(fds[0]);
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    return kb;
}

class QuietMessages : public IMessageService {
public:
    MsgAnswer Show(const std::string&, const std::string&, MsgButtons buttons, MsgIcon) override {
        return DefaultAnswer(buttons);
    }
};

void Report(benchmark::State& state, long peakKb, long idleKb) {
    const ListLayout& l = Layout();
    const double extraBytes = static_cast<double>(peakKb - idleKb) * 1024.0;
    state.counters["list_MB"] = static_cast<double>(l.listBytes) / 1e6;
    state.counters["largest_record_KB"] = static_cast<double>(l.largestRecord) / 1e3;
    state.counters["peak_extra_MB"] = extraBytes / 1e6;
    state.counters["peak_per_largest_record"] = extraBytes / static_cast<double>(l.largestRecord);
    state.counters["peak_per_list"] = extraBytes / static_cast<double>(l.listBytes);
}

void BM_GenerateDatsStreamed(benchmark::State& state) {
    const std::string dir = Layout().dir->Path();
    const long idle = ChildPeakKb([] {});
    long peak = 0;
    for (auto _ : state) {
        peak = ChildPeakKb([&] {
            QuietMessages quiet;
            SetMessageService(&quiet);
            DatGenerationStats stats;
            if (!GenerateDats(dir, &stats) || stats.written != kSets - kSets / 1000)
                ::_exit(1);
        });
    }
    if (peak < 0)
        state.SkipWithError("the generation failed");
    Report(state, peak, idle);
}

// The reference: the whole list captured and cut at once.
void BM_WholeListCutReference(benchmark::State& state) {
    const std::string dir = Layout().dir->Path();
    const long idle = ChildPeakKb([] {});
    long peak = 0;
    for (auto _ : state) {
        peak = ChildPeakKb([&] {
            CapturedOutput out = RunCapturedWithMessages({"kivo", "--list-sets"}, dir, kMaxSetListBytes);
            std::vector<ListSetsRecord> records = CutListSetsRecords(out.output);
            benchmark::DoNotOptimize(records.data());
            if (records.size() != static_cast<size_t>(kSets))
                ::_exit(1);
        });
    }
    if (peak < 0)
        state.SkipWithError("the reference failed");
    Report(state, peak, idle);
}

} // namespace

BENCHMARK(BM_WholeListCutReference)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateDatsStreamed)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
