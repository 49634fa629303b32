// The catalogue load against three references measured in the same run:
//   - the floor: reading exactly the files one load must read (open/read/close, one thread);
//   - libzip: listing every set's archive with libzip (zip_open + zip_stat_index of every entry);
//   - the create floor: making as many small files as a first load makes kgcfg files (write to a
//     temporary name + rename, no fsync); a first load's extra cost over a warm load is set
//     against it.
//
//   catalogue_bench [benchmark options]        KIVO_BENCH_SETS sets (default 5,000) in a temporary
//                                              program directory; prints the times per set and
//                                              the ratios
//   catalogue_bench --generate DIR [--sets N]  lays out a program directory of N sets (default
//                                              40,000) for timing "kivogui-cli --program-dir DIR audit"

#include "app/FileIO.h"
#include "catalogue/AuditReport.h"
#include "catalogue/Catalogue.h"
#include "support/ZipWriter.h"

#include <benchmark/benchmark.h>
#ifdef KIVO_BENCH_LIBZIP
#include <zip.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct ArchiveInfo {
    std::string path;
    size_t tailBytes = 0; // central directory + end record: what a reader needs
};

struct Layout {
    std::string programDir;
    std::vector<std::string> names;
    std::vector<ArchiveInfo> ownArchives;
    std::vector<ArchiveInfo> parentArchives; // each distinct parent once
};

std::string SetName(int i) {
    char b[32];
    std::snprintf(b, sizeof b, "set%05d", i);
    return b;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::fclose(f);
}

// Sets of 10-30 members; every tenth set is a clone of the set before it, whose archive holds
// the half of the clone's files that the clone's own archive lacks.
Layout Generate(const std::string& dir, int sets) {
    namespace fs = std::filesystem;
    Layout l;
    l.programDir = dir.back() == '/' ? dir : dir + "/";
    fs::create_directories(l.programDir + "dats");
    fs::create_directories(l.programDir + "roms");
    fs::create_directories(l.programDir + "kcfg");
    WriteFile(
        l.programDir + "kcfg/defaultkivo.cfg",
        "--roms-directory=./roms\r\n--use-sound=yes\r\n--sound-filter-enable=no\r\n"
        "--sound-filter-cutoff=22050\r\n--sound-surround-lite-enable=no\r\n"
        "--sound-surround-lite-multiplier=40\r\n--sound-stereo-exciter=no\r\n--use-slow-geometry=yes\r\n");
    std::mt19937 rng(1234);
    std::vector<ZipWriter> zips(static_cast<size_t>(sets));
    for (int i = 0; i < sets; ++i) {
        const std::string name = SetName(i);
        const bool clone = i % 10 == 9;
        const int members = 10 + static_cast<int>(rng() % 21);
        std::string dat = "Name=" + name + "\r\nDescription=Game number " + std::to_string(i + 1) +
                          "\r\nGameNumber=" + std::to_string(i + 1) + "\r\nSystem=ZN1\r\n";
        if (clone)
            dat += "Parent=" + SetName(i - 1) + "\r\n";
        for (int m = 0; m < members; ++m) {
            std::string file = name + ".ic" + std::to_string(m);
            std::string data(300 + rng() % 1200, static_cast<char>('a' + m % 26));
            data[0] = static_cast<char>(rng());
            char crc[16];
            std::snprintf(crc, sizeof crc, "%08x", Crc32(data));
            dat += "RomInfo=" + file + ":" + crc + "\r\n";
            if (clone && m % 2 == 1)
                zips[static_cast<size_t>(i - 1)].Add(file, data);
            else
                zips[static_cast<size_t>(i)].Add(file, data);
        }
        dat += "Comments=none\r\n";
        WriteFile(l.programDir + "dats/" + name + ".dat", dat);
        l.names.push_back(name);
    }
    for (int i = 0; i < sets; ++i) {
        const std::string bytes = zips[static_cast<size_t>(i)].Bytes();
        const std::string path = l.programDir + "roms/" + SetName(i) + ".zip";
        WriteFile(path, bytes);
        // The end record names the directory offset: the floor reads from there to the end.
        const uint32_t offset =
            static_cast<uint32_t>(static_cast<unsigned char>(bytes[bytes.size() - 6])) |
            static_cast<uint32_t>(static_cast<unsigned char>(bytes[bytes.size() - 5])) << 8 |
            static_cast<uint32_t>(static_cast<unsigned char>(bytes[bytes.size() - 4])) << 16 |
            static_cast<uint32_t>(static_cast<unsigned char>(bytes[bytes.size() - 3])) << 24;
        ArchiveInfo info{path, bytes.size() - offset};
        l.ownArchives.push_back(info);
        if (i % 10 == 8 && i + 1 < sets)
            l.parentArchives.push_back(info);
    }
    return l;
}

struct CountingSink : ICatalogueSink {
    void AddGame(const GameRecord& r) override { complete += r.status == RomStatus::Complete; }
    size_t complete = 0;
};

bool g_layoutMade = false;

Layout& BenchLayout() {
    g_layoutMade = true;
    static Layout layout = [] {
        char tmpl[] = "/tmp/kivo-catbench-XXXXXX";
        if (!::mkdtemp(tmpl))
            std::abort();
        const char* env = std::getenv("KIVO_BENCH_SETS");
        const int sets = env && std::atoi(env) > 0 ? std::atoi(env) : 5000;
        Layout l = Generate(tmpl, sets);
        // Warm: the first load creates the per-game files; later loads only read.
        CountingSink sink;
        std::string audit;
        LoadCatalogue(l.programDir, sink, audit, {});
        if (sink.complete != l.names.size()) {
            std::fprintf(stderr, "bench layout: %zu of %zu sets complete\n", sink.complete, l.names.size());
            std::abort();
        }
        return l;
    }();
    return layout;
}

void BM_LoadCatalogue(benchmark::State& state) {
    Layout& l = BenchLayout();
    for (auto _ : state) {
        CountingSink sink;
        std::string audit;
        LoadCatalogue(l.programDir, sink, audit, {});
        benchmark::DoNotOptimize(sink.complete);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * l.names.size()));
}

// The same on one thread: what the fewer system calls and copies per set give alone.
void BM_LoadCatalogueOneThread(benchmark::State& state) {
    Layout& l = BenchLayout();
    SetCatalogueCheckThreads(1);
    for (auto _ : state) {
        CountingSink sink;
        std::string audit;
        LoadCatalogue(l.programDir, sink, audit, {});
        benchmark::DoNotOptimize(sink.complete);
    }
    SetCatalogueCheckThreads(0);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * l.names.size()));
}

void BM_Audit(benchmark::State& state) {
    Layout& l = BenchLayout();
    for (auto _ : state) {
        CountingSink sink;
        std::string audit;
        CreateAuditReport(l.programDir, sink, audit);
        benchmark::DoNotOptimize(sink.complete);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * l.names.size()));
}

// A first start: no kgcfg/ at all, so every game gets its per-game file.
void BM_FirstLoad(benchmark::State& state) {
    Layout& l = BenchLayout();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(l.programDir + "kgcfg");
        state.ResumeTiming();
        CountingSink sink;
        std::string audit;
        LoadCatalogue(l.programDir, sink, audit, {});
        benchmark::DoNotOptimize(sink.complete);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * l.names.size()));
}

// The floor of a first load's files: as many small files of the same size, each written under a
// temporary name and renamed (no fsync), into a directory that is made once.
void BM_CreateFloor(benchmark::State& state) {
    Layout& l = BenchLayout();
    const std::string dir = l.programDir + "createfloor/";
    const std::string text =
        "[Plugins]\r\nController=0\r\nRenderer=D3D\r\nTrainer=0\r\n[Config]\r\nSpecific=0\r\n";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        ::mkdir(dir.c_str(), 0755);
        size_t made = 0;
        for (const std::string& name : l.names) {
            const std::string path = dir + name + ".cfg";
            const std::string tmp = path + ".tmp";
            int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0)
                continue;
            bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            ok = ::close(fd) == 0 && ok;
            made += ok && ::rename(tmp.c_str(), path.c_str()) == 0;
        }
        benchmark::DoNotOptimize(made);
    }
    std::filesystem::remove_all(dir);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * l.names.size()));
}

#ifdef KIVO_BENCH_LIBZIP
// Every set's own archive listed with libzip: open, stat every entry, close.
void BM_LibzipList(benchmark::State& state) {
    Layout& l = BenchLayout();
    for (auto _ : state) {
        uint64_t total = 0;
        for (const ArchiveInfo& a : l.ownArchives) {
            int err = 0;
            zip_t* z = zip_open(a.path.c_str(), ZIP_RDONLY, &err);
            if (!z)
                continue;
            const zip_int64_t n = zip_get_num_entries(z, 0);
            for (zip_int64_t i = 0; i < n; ++i) {
                zip_stat_t st;
                if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) == 0)
                    total += st.crc + st.name[0];
            }
            zip_discard(z);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * l.names.size()));
}
#endif

size_t ReadSmall(const std::string& path, char* buf, size_t size) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    ssize_t n = ::read(fd, buf, size);
    ::close(fd);
    return n > 0 ? static_cast<size_t>(n) : 0;
}

size_t ReadTail(const ArchiveInfo& a, std::vector<char>& buf) {
    int fd = ::open(a.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    buf.resize(a.tailBytes);
    off_t end = ::lseek(fd, 0, SEEK_END);
    ssize_t n = ::pread(fd, buf.data(), a.tailBytes, end - static_cast<off_t>(a.tailBytes));
    ::close(fd);
    return n > 0 ? static_cast<size_t>(n) : 0;
}

// Plain open/read/close of what one load must read: every dat file, every per-game file, the
// option file once, and the tail (central directory and end record) of every archive, a parent
// archive once more as a parent.
void BM_Floor(benchmark::State& state) {
    Layout& l = BenchLayout();
    std::vector<char> tail;
    char buf[8192];
    for (auto _ : state) {
        size_t total = ReadSmall(l.programDir + "kcfg/defaultkivo.cfg", buf, sizeof buf);
        const std::string datDir = l.programDir + "dats/";
        const std::string cfgDir = l.programDir + "kgcfg/";
        for (size_t i = 0; i < l.names.size(); ++i) {
            total += ReadSmall(datDir + l.names[i] + ".dat", buf, sizeof buf);
            total += ReadSmall(cfgDir + l.names[i] + ".cfg", buf, sizeof buf);
            total += ReadTail(l.ownArchives[i], tail);
        }
        for (const ArchiveInfo& a : l.parentArchives)
            total += ReadTail(a, tail);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * l.names.size()));
}

// Real time: the load checks sets on every core, the references use one.
BENCHMARK(BM_LoadCatalogue)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_LoadCatalogueOneThread)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_Audit)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
#ifdef KIVO_BENCH_LIBZIP
BENCHMARK(BM_LibzipList)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
#endif
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_FirstLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_CreateFloor)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Keeps the times of each benchmark to print the ratios at the end: the median when the runs are
// repeated (--benchmark_repetitions=N), else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string& name = r.run_name.function_name;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median || (r.run_type == Run::RT_Iteration && r.iterations > 0 && !medians.count(name))) {
                times[name] = r.GetAdjustedRealTime();
                cpuTimes[name] = r.GetAdjustedCPUTime();
                if (median)
                    medians.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
    std::set<std::string> medians;
};

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--generate") == 0) {
        int sets = 40000;
        if (argc >= 5 && std::strcmp(argv[3], "--sets") == 0)
            sets = std::atoi(argv[4]);
        if (sets <= 0) {
            std::fputs("--sets needs a positive number\n", stderr);
            return 2;
        }
        Layout l = Generate(argv[2], sets);
        std::printf("%zu sets in %s\n", l.names.size(), l.programDir.c_str());
        return 0;
    }
    // libzip turns every entry's DOS time into a time_t: with TZ set that needs no zone file.
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    auto& c = reporter.cpuTimes;
    auto perSet = [&](const char* name) {
        return t[name] * 1000.0 / static_cast<double>(BenchLayout().names.size());
    };
    auto ratio = [&](const char* what, double a, double b, const char* goal) {
        if (a > 0 && b > 0)
            std::printf("%-40s %6.2f   (goal %s)\n", what, a / b, goal);
    };
    if (g_layoutMade) {
        std::printf("\n%zu sets; per set (real time):", BenchLayout().names.size());
        for (const char* n : {"BM_LoadCatalogue", "BM_LoadCatalogueOneThread", "BM_Audit", "BM_LibzipList",
                              "BM_Floor", "BM_FirstLoad", "BM_CreateFloor"})
            if (t.count(n))
                std::printf(" %s %.2f us;", n + 3, perSet(n));
        std::printf("\n");
        ratio("warm load / libzip listing", t["BM_LoadCatalogue"], t["BM_LibzipList"], "< 1");
        ratio("audit / libzip listing", t["BM_Audit"], t["BM_LibzipList"], "< 1");
        ratio("warm load, one thread / libzip listing", t["BM_LoadCatalogueOneThread"], t["BM_LibzipList"],
              "-");
        ratio("warm load cpu / libzip listing cpu", c["BM_LoadCatalogue"], c["BM_LibzipList"], "-");
        ratio("warm load / read floor", t["BM_LoadCatalogue"], t["BM_Floor"], "<= 1.5");
        ratio("first-load kgcfg files / create floor", t["BM_FirstLoad"] - t["BM_LoadCatalogue"],
              t["BM_CreateFloor"], "<= 1.5");
    }
    if (g_layoutMade) {
        std::error_code ec;
        std::filesystem::remove_all(BenchLayout().programDir, ec);
    }
    benchmark::Shutdown();
    return 0;
}
