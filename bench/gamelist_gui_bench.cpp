// The game list at the size of the largest collections (40,000 games): the window's catalogue
// load (core load + model rebuild + selection restore + sort) against the core load alone, and
// one header-click sort of every row by column 1 and by column 3, one keystroke in the filter box
// (model update and the view's new layout included) and how the filter grows with the rows, the
// time from a new window's show to its first paint while its 40,000-set load runs, and a start
// with a 20 MB title.
//
//   gamelist_gui_bench [--games N] [benchmark options]
// The "vs_core" counter of the window load is its time divided by the core load's time measured
// just before it in the same run.

#include "catalogue/Catalogue.h"
#include "catalogue/GameRows.h"
#include "mainwnd/gui/GameList.h"
#include "mainwnd/gui/GameListFilter.h"
#include "mainwnd/gui/LauncherDlg.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"
#include "support/ZipWriter.h"
#include "ui/ListCtrlEx.h"

#include <QApplication>
#include <QLineEdit>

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
        gDlg->GameListLogic()->WaitForLoad();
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

// One keystroke in the filter box over every row: the model's new rows and the view's layout.
// The texts go from one letter to a word and back, as a user types and deletes.
void BM_FilterKeystroke(benchmark::State& state) {
    QLineEdit* box = gDlg->GameListLogic()->Filter()->Edit();
    const QString word = QStringLiteral("tekken 12");
    int step = 0;
    size_t shown = 0;
    for (auto _ : state) {
        const int len = step < word.size() ? step + 1 : 2 * word.size() - step - 1;
        step = (step + 1) % (2 * word.size());
        box->setText(word.left(len));
        gDlg->GameList()->doItemsLayout();
        shown += static_cast<size_t>(gDlg->GameList()->GetItemCount());
    }
    box->clear();
    state.counters["rows"] = static_cast<double>(gDlg->GameList()->Model()->AllRows().size());
    state.counters["shown_avg"] = static_cast<double>(shown) / static_cast<double>(state.iterations());
}

// The same over lists of 5,000 to 40,000 rows, for the growth with the row count.
void BM_FilterScaling(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CListCtrlEx list;
    list.resize(600, 400);
    std::vector<GameRow> rows;
    rows.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        GameRow r;
        r.gameNumber = i + 1;
        r.description = "Tekken " + std::to_string(i % 977) + " 스트리트";
        r.name = "set" + std::to_string(i);
        rows.push_back(std::move(r));
    }
    list.SetRows(std::move(rows));
    list.SelectRow(n / 2);
    const QString texts[] = {QStringLiteral("t"), QStringLiteral("tekken 1"), QString()};
    int i = 0;
    for (auto _ : state) {
        list.SetFilter(texts[i++ % 3]);
        list.doItemsLayout();
    }
    state.SetComplexityN(n);
}

// From a new window's show to its first paint, on the full program directory: the catalogue
// load starts with the window and runs on; it is stopped before the next round.
void BM_FirstPaint(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto dlg = std::make_unique<CLauncherDlg>(gDir->Path());
        struct PaintSpy : QObject {
            bool painted = false;
            bool eventFilter(QObject*, QEvent* e) override {
                painted = painted || e->type() == QEvent::Paint;
                return false;
            }
        } spy;
        dlg->installEventFilter(&spy);
        dlg->show();
        while (!spy.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        total += s;
        state.SetIterationTime(s);
        state.PauseTiming();
        dlg->removeEventFilter(&spy);
        dlg->GameListLogic()->StopLoading();
        dlg.reset();
        state.ResumeTiming();
    }
    state.counters["first_paint_ms"] = 1000 * total / static_cast<double>(state.iterations());
}

// Start-up to the rows drawn, with one title of 20 MB among three games.
void BM_LongTitleStart(benchmark::State& state) {
    TempDir dir;
    dir.Write("KiVoGUI.ini", "[Version]\r\nIni version=1.5\r\n");
    dir.Write("dats/long.dat",
              "Name=long\r\nDescription=" + std::string(20u << 20, 'W') + "\r\nGameNumber=1\r\n");
    dir.Write("dats/b.dat", "Name=b\r\nDescription=B\r\nGameNumber=2\r\n");
    dir.Write("dats/c.dat", "Name=c\r\nDescription=C\r\nGameNumber=3\r\n");
    for (auto _ : state) {
        auto dlg = std::make_unique<CLauncherDlg>(dir.Path());
        dlg->show();
        dlg->GameListLogic()->WaitForLoad();
        benchmark::DoNotOptimize(dlg->GameList()->grab());
    }
}

} // namespace

BENCHMARK(BM_CoreLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WindowLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HeaderClickSort)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterScaling)
    ->RangeMultiplier(2)
    ->Range(5000, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_FirstPaint)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongTitleStart)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    dir.Write("KiVoGUI.ini", "[Version]\r\nIni version=1.5\r\n"); // no "Recreate dats?" question
    {
        // The first load creates the per-game configuration files; time the loads after it.
        GameRowCollector warm(false);
        std::string audit;
        LoadCatalogue(dir.Path(), warm, audit);
    }
    auto dlg = std::make_unique<CLauncherDlg>(dir.Path());
    dlg->GameListLogic()->ApplySort(1, true);
    dlg->GameList()->SetSortColumn(1);
    dlg->GameListLogic()->LoadCatalogue();
    dlg->GameListLogic()->WaitForLoad();
    gDlg = dlg.get();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!messages.messages.empty())
        std::fprintf(stderr, "unexpected message: %s\n", messages.messages.front().text.c_str());
    return 0;
}
