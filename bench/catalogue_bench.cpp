// The catalogue load against the floor: reading exactly the files one load must read.
//
//   catalogue_bench [benchmark options]        5,000 sets in a temporary program directory; prints
//                                              the time per set of both and the ratio load/floor
//   catalogue_bench --generate DIR [--sets N]  lays out a program directory of N sets (default
//                                              40,000) for timing "kivogui-cli --program-dir DIR audit"

#include "app/FileIO.h"
#include "catalogue/Catalogue.h"
#include "support/ZipWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
#include <string>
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
        Layout l = Generate(tmpl, 5000);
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

BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps the real time of each benchmark to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                times[r.run_name.function_name] = r.GetAdjustedRealTime();
                cpuTimes[r.run_name.function_name] = r.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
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
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double load = reporter.times["BM_LoadCatalogue"];
    double floor = reporter.times["BM_Floor"];
    if (load > 0 && floor > 0) {
        const double sets = static_cast<double>(BenchLayout().names.size());
        std::printf("\nper set: load %.2f us, floor %.2f us; load/floor = %.2f (goal <= 1.5); "
                    "cpu time load/floor = %.2f\n",
                    load * 1000.0 / sets, floor * 1000.0 / sets, load / floor,
                    reporter.cpuTimes["BM_LoadCatalogue"] / reporter.cpuTimes["BM_Floor"]);
    }
    if (g_layoutMade) {
        std::error_code ec;
        std::filesystem::remove_all(BenchLayout().programDir, ec);
    }
    benchmark::Shutdown();
    return 0;
}
