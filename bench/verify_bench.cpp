// The ROM contents check against two references measured in the same run, on a generated corpus
// of real deflate members (ROM-like data, 64 KiB to 1 MiB each, a few per set):
//   - unzip -tq: Info-ZIP testing every archive, one process per archive as a user runs it
//     (left out when unzip is not installed);
//   - the floor: libdeflate inflating the same compressed bytes from memory and computing their
//     CRC-32, with as many threads as the check uses; nothing is read from files.
//
//   verify_bench [benchmark options]     KIVO_BENCH_VERIFY_SETS sets (default 48) in a temporary
//                                        program directory; prints the times and the ratios

#include "catalogue/RomCheck.h"
#include "catalogue/RomVerify.h"
#include "platform/PosixProcessRunner.h"
#include "support/ZipWriter.h"

#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The generated set every benchmark shares. compressed and sizes run in step, one entry per member
// in the order the archives were built, so index i of both names the same member. totalBytes is
// their sum and feeds every SetBytesProcessed.
struct Corpus {
    std::string programDir;
    std::vector<std::string> archives;
    std::vector<std::string> compressed; // every member's deflate bytes
    std::vector<size_t> sizes;           // and its size inflated
    size_t totalBytes = 0;               // inflated, all members
};

// ROM-like bytes: runs of code-like values, tables and noise, so deflate gets them to roughly
// half their size, as it does real ROM images.
std::string RomBytes(size_t size, std::mt19937& rng) {
    std::string s;
    s.reserve(size);
    while (s.size() < size) {
        const int kind = static_cast<int>(rng() % 4);
        // Each pass appends one run of 16 to 527 bytes of one kind, clamped so s never passes
        // size. For example, with 100 bytes left and a draw of 300, the run is 100.
        const size_t run = std::min<size_t>(size - s.size(), 16 + rng() % 512);
        if (kind == 0) { // noise
            for (size_t i = 0; i < run; ++i)
                s += static_cast<char>(rng());
        } else if (kind == 1 && s.size() > 4096) { // a repeat of earlier bytes
            // Reached only past 4096 bytes, so s.size() exceeds run (at most 527) and the modulus
            // is never zero. Kind 1 earlier than that falls through to the fill branch.
            const size_t from = rng() % (s.size() - run);
            for (size_t i = 0; i < run && from + i < s.size(); ++i)
                s += s[from + i];
        } else if (kind == 2) { // a small alphabet
            for (size_t i = 0; i < run; ++i)
                s += static_cast<char>(rng() % 16);
        } else { // a fill
            s.append(run, static_cast<char>(rng() % 4 == 0 ? 0xFF : 0));
        }
    }
    s.resize(size);
    return s;
}

// Any failed setup step ends the process with status 1, since no benchmark can run on a partial
// corpus.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "verify_bench: %s\n", what);
        std::exit(1);
    }
}

// Builds a throwaway program directory. A kcfg points the ROMs at ./roms, and each set gets a zip
// of 3 to 7 deflated members in roms/ plus a dat in dats/ naming every member and its CRC-32. The
// fixed seed gives the same corpus on every run.
Corpus Generate(int sets) {
    Corpus c;
    std::string tmpl = (std::filesystem::temp_directory_path() / "kivo-verify-bench-XXXXXX").string();
    // mkdtemp fills the XXXXXX of tmpl in place, so tmpl then names the created directory.
    Check(::mkdtemp(tmpl.data()) != nullptr, "cannot make a temporary directory");
    c.programDir = tmpl + "/";
    std::filesystem::create_directories(c.programDir + "dats");
    std::filesystem::create_directories(c.programDir + "kcfg");
    std::filesystem::create_directories(c.programDir + "roms");
    FILE* cfg = std::fopen((c.programDir + "kcfg/defaultkivo.cfg").c_str(), "wb");
    Check(cfg && std::fputs("--roms-directory=./roms\r\n", cfg) >= 0 && std::fclose(cfg) == 0,
          "cannot write kcfg");
    std::mt19937 rng(12345);
    for (int s = 0; s < sets; ++s) {
        char name[32];
        std::snprintf(name, sizeof name, "set%03d", s);
        std::string dat = std::string("Name=") + name + "\r\nGameNumber=" + std::to_string(s + 1) + "\r\n";
        ZipWriter zip;
        const int members = 3 + static_cast<int>(rng() % 5);
        for (int m = 0; m < members; ++m) {
            // 64 KiB shifted left by 0 to 4: a draw of 3 gives 64 << 3 = 512 KiB.
            const size_t size = (64u << 10) << (rng() % 5); // 64 KiB .. 1 MiB
            std::string data = RomBytes(size, rng);
            const std::string file = std::string(name) + "." + std::to_string(m);
            dat += "RomInfo=" + file + ":" + CrcText(Crc32(data)) + "\r\n";
            // Taken before data is moved into the zip on the next lines.
            c.compressed.push_back(Deflate(data, 6));
            c.sizes.push_back(data.size());
            c.totalBytes += data.size();
            zip.Add(file, std::move(data), {.deflate = true});
        }
        const std::string path = c.programDir + "roms/" + name + ".zip";
        Check(zip.WriteTo(path), "cannot write an archive");
        c.archives.push_back(path);
        FILE* f = std::fopen((c.programDir + "dats/" + name + ".dat").c_str(), "wb");
        Check(f && std::fwrite(dat.data(), 1, dat.size(), f) == dat.size() && std::fclose(f) == 0,
              "cannot write a dat file");
    }
    return c;
}

// Built on first use by whichever benchmark runs first, so a filter that selects only some
// benchmarks still builds it. A value of 0, a negative value or non-numeric text gives 1 set,
// through atoi's 0 and the max.
Corpus& TheCorpus() {
    static Corpus c = [] {
        const char* env = std::getenv("KIVO_BENCH_VERIFY_SETS");
        const int sets = env ? std::max(1, std::atoi(env)) : 48;
        Corpus made = Generate(sets);
        return made;
    }();
    return c;
}
// Set by every benchmark body, so main prints the summary and removes the directory only when a
// corpus was built.
bool g_corpusMade = false;

// An IVerifyProgress that overrides nothing.
struct Quiet : IVerifyProgress {};

// Hardware thread count clamped to 1..8. hardware_concurrency's 0 for "unknown" becomes 1.
unsigned BothCores() {
    return std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
}

// Times whole verification of the program directory with the given thread count. Every iteration
// covers every archive, so bytes processed are iterations times the inflated total.
void RunVerify(benchmark::State& state, unsigned threads) {
    Corpus& c = TheCorpus();
    g_corpusMade = true;
    Quiet quiet;
    // The first run writes the games' kgcfg files; it is not timed.
    Check(VerifyRoms(c.programDir, {}, quiet, {threads}).summary.AllGood(), "the corpus does not verify");
    for (auto _ : state) {
        VerifyResult r = VerifyRoms(c.programDir, {}, quiet, {threads});
        // Keeps the result live so the call cannot be dropped.
        benchmark::DoNotOptimize(r.summary.good);
    }
    // For example, 10 iterations over a 100 MiB corpus report 1000 MiB processed.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.totalBytes));
}

void BM_Verify(benchmark::State& state) {
    RunVerify(state, BothCores());
}

void BM_VerifyOneThread(benchmark::State& state) {
    RunVerify(state, 1);
}

void BM_UnzipTq(benchmark::State& state) {
    Corpus& c = TheCorpus();
    g_corpusMade = true;
    // When unzip is missing at this fixed path, the run is marked as an error. The reporter then
    // records no time for it, and main prints no unzip ratio.
    if (::access("/usr/bin/unzip", X_OK) != 0) {
        state.SkipWithError("unzip is not installed");
        return;
    }
    for (auto _ : state) {
        for (const std::string& a : c.archives) {
            // One unzip process per archive, started in the program directory. Any nonzero exit
            // ends the benchmark as an error.
            SpawnCapture r = SpawnCaptured({"/usr/bin/unzip", "-tq", a}, "", c.programDir, 1u << 16);
            if (r.exitCode != 0) {
                state.SkipWithError("unzip -tq failed");
                return;
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.totalBytes));
}

// The lower bound: each member is inflated from memory with libdeflate and CRC'd, spread over the
// threads, with no file reading or zip parsing.
void RunFloor(benchmark::State& state, unsigned threads) {
    Corpus& c = TheCorpus();
    g_corpusMade = true;
    // Never empty, since each set has at least three members. One buffer of this size fits every
    // member.
    const size_t most = *std::max_element(c.sizes.begin(), c.sizes.end());
    for (auto _ : state) {
        // Fresh per iteration. Each worker claims the next member index with fetch_add until none
        // are left, so faster threads take more members.
        std::atomic<size_t> next{0};
        std::atomic<bool> bad{false};
        auto work = [&] {
            libdeflate_decompressor* d = libdeflate_alloc_decompressor();
            // Every worker, the calling thread included, has its own decompressor and buffer,
            // allocated inside the timed loop.
            std::vector<char> out(most + 1);
            for (size_t i = next.fetch_add(1); i < c.compressed.size(); i = next.fetch_add(1)) {
                size_t got = 0;
                if (libdeflate_deflate_decompress(d, c.compressed[i].data(), c.compressed[i].size(),
                                                  out.data(), out.size(), &got) != LIBDEFLATE_SUCCESS ||
                    got != c.sizes[i])
                    bad = true;
                // The CRC covers the got bytes even after a failed inflate. The failure is
                // reported through bad.
                benchmark::DoNotOptimize(libdeflate_crc32(0, out.data(), got));
            }
            libdeflate_free_decompressor(d);
        };
        std::vector<std::thread> pool;
        // threads - 1 extra threads plus the calling thread, so a count of 1 spawns none.
        for (unsigned t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
        for (std::thread& t : pool)
            t.join();
        // Read only after every join, so all writes to bad are visible.
        if (bad) {
            state.SkipWithError("the floor failed to inflate");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.totalBytes));
}

void BM_Floor(benchmark::State& state) {
    RunFloor(state, BothCores());
}

void BM_FloorOneThread(benchmark::State& state) {
    RunFloor(state, 1);
}

// Wall-clock time, since the threaded runs work on other threads; each runs for at least 2 s.
BENCHMARK(BM_Verify)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_VerifyOneThread)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_UnzipTq)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_FloorOneThread)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Keeps the times of each benchmark to print the ratios at the end: the median when the runs are
// repeated (--benchmark_repetitions=N), else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps one time per function name. A median aggregate always writes and then locks its entry.
    // Until then, each plain iteration run replaces the last, so without repetitions the single
    // run is kept. Errored runs are never recorded.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string& name = r.run_name.function_name;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.error_occurred)
                continue;
            if (median || (r.run_type == Run::RT_Iteration && r.iterations > 0 && !medians.count(name))) {
                // Real time in the benchmark's display unit, milliseconds here, which the ratios
                // divide.
                times[name] = r.GetAdjustedRealTime();
                if (median)
                    medians.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::set<std::string> medians;
};

} // namespace

// Runs the benchmarks through the ratio reporter, then prints the corpus size and the ratios
// between the recorded times.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    // Names never recorded read as 0 through operator[], so their ratio line is left out, for
    // example without unzip.
    auto ratio = [&](const char* what, double a, double b, const char* goal) {
        if (a > 0 && b > 0)
            std::printf("%-44s %6.2f   (goal %s)\n", what, a / b, goal);
    };
    if (g_corpusMade) {
        const Corpus& c = TheCorpus();
        std::printf("\n%zu archives, %zu members, %.1f MiB inflated; %u threads for both cores\n",
                    c.archives.size(), c.sizes.size(), static_cast<double>(c.totalBytes) / (1 << 20),
                    BothCores());
        ratio("unzip -tq / verify (how many times faster)", t["BM_UnzipTq"], t["BM_Verify"], ">= 2");
        ratio("verify / floor, both cores", t["BM_Verify"], t["BM_Floor"], "<= 1.3");
        ratio("verify / floor, one thread", t["BM_VerifyOneThread"], t["BM_FloorOneThread"], "-");
        ratio("unzip -tq / verify, one thread", t["BM_UnzipTq"], t["BM_VerifyOneThread"], "-");
        std::error_code ec;
        // The error_code overload, so a failed removal does not throw.
        std::filesystem::remove_all(c.programDir, ec);
    }
    benchmark::Shutdown();
    return 0;
}
