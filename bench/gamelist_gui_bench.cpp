// The game list at the size of the largest collections (40,000 games): the window's catalogue
// load (core load + model rebuild + selection restore + sort) against the core load alone, and
// one header-click sort of every row by column 1 and by column 3.
//
//   gamelist_gui_bench [--games N] [benchmark options]
// The "vs_core" counter of the window load is its time divided by the core load's time measured
// just before it in the same run.

#include "catalogue/Catalogue.h"
#include "catalogue/GameRows.h"
#include "mainwnd/gui/GameList.h"
#include "mainwnd/gui/LauncherDlg.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"
#include "support/ZipWriter.h"
#include "ui/ListCtrlEx.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

int gGames = 40000;
TempDir* gDir = nullptr;
CLauncherDlg* gDlg = nullptr;
double gCoreSeconds = 0;

std::string CrcHex(uint32_t crc) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", crc);
    return buf;
}

// Every third game has no archive; the others have one with their two files.
void LayOut(const TempDir& dir, int games) {
    const char* titles[] = {"Street Fighter", "Tekken", "Star Gladiator", "Rival Schools", "Plasma Sword"};
    for (int i = 0; i < games; ++i) {
        char set[32];
        std::snprintf(set, sizeof set, "set%05d", (i * 7919) % games);
        const std::string a = std::string("a of ") + set;
        const std::string b = std::string("b of ") + set;
        std::string dat = std::string("Name=") + set + "\r\nDescription=" + titles[i % 5] + " " +
                          std::to_string(i % 977) + "\r\nGameNumber=" + std::to_string(i + 1) +
                          "\r\nSystem=ZN1\r\nRomInfo=a.bin:" + CrcHex(Crc32(a)) +
                          "\r\nRomInfo=b.bin:" + CrcHex(Crc32(b)) + "\r\nComments=none\r\n";
        dir.Write(std::string("dats/") + set + ".dat", dat);
        if (i % 3 != 0) {
            ZipWriter zip;
            zip.Add("a.bin", a).Add("b.bin", b);
            zip.WriteTo(dir / (std::string("roms/") + set + ".zip"));
        }
    }
}

void BM_CoreLoad(benchmark::State& state) {
    std::string audit;
    size_t rows = 0;
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        GameRowCollector collector(false);
        LoadCatalogue(gDir->Path(), collector, audit);
        std::vector<GameRow> r = collector.TakeRows();
        rows = r.size();
        benchmark::DoNotOptimize(r.data());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        audit.clear();
    }
    gCoreSeconds = total / static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_WindowLoad(benchmark::State& state) {
    CListCtrlEx* list = gDlg->GameList();
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        list->SelectRow(list->GetItemCount() / 2); // a selection for the load to restore
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        gDlg->GameListLogic()->LoadCatalogue();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["rows"] = list->GetItemCount();
    if (gCoreSeconds > 0)
        state.counters["vs_core"] = total / static_cast<double>(state.iterations()) / gCoreSeconds;
}

// One header click on the column that is already sorted: all rows in the other direction.
void BM_HeaderClickSort(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    CGameList* logic = gDlg->GameListLogic();
    logic->OnColumnClick(column); // make it the sort column
    for (auto _ : state)
        logic->OnColumnClick(column);
    state.counters["rows"] = gDlg->GameList()->GetItemCount();
}

} // namespace

BENCHMARK(BM_CoreLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WindowLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HeaderClickSort)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--games") == 0) {
            gGames = std::max(1, std::atoi(argv[i + 1]));
            for (int j = i; j + 2 < argc + 1; ++j)
                argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    RecordingMessageService messages;
    TempDir dir;
    gDir = &dir;
    LayOut(dir, gGames);
    {
        // The first load creates the per-game configuration files; time the loads after it.
        GameRowCollector warm(false);
        std::string audit;
        LoadCatalogue(dir.Path(), warm, audit);
    }
    auto dlg = std::make_unique<CLauncherDlg>(dir.Path());
    dlg->SetSortState(1, true);
    dlg->GameList()->SetSortColumn(1);
    dlg->GameListLogic()->LoadCatalogue();
    gDlg = dlg.get();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!messages.messages.empty())
        std::fprintf(stderr, "unexpected message: %s\n", messages.messages.front().text.c_str());
    return 0;
}
