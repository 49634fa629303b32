// The controller dialog over a ControllerLayouts.ini of 1,000, 10,000 and 100,000 saved layouts:
// building and showing the dialog (the layout list filled) and closing it again, which must grow
// linearly with the layouts. The reference in the same run is reading the layouts file alone
// ("vs_read" is the dialog's time over it). BM_PerNameInsert is the list filled one sorted insert
// at a time, the way that grows with the square of the names, for contrast at the small sizes.

#include "app/IniFile.h"
#include "controller/ControllerLayouts.h"
#include "controller/gui/ControllerDlg.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"
#include "ui/CtrlId.h"
#include "ui/ResourceIds.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace {

std::map<int, std::unique_ptr<TempDir>> gDirs;
std::map<int, double> gReadSeconds;

// A program directory whose layouts file holds `n` layouts, in no order, each with a few keys.
const TempDir& DirWithLayouts(int n) {
    auto& dir = gDirs[n];
    if (!dir) {
        dir = std::make_unique<TempDir>();
        std::string text;
        text.reserve(static_cast<size_t>(n) * 64);
        for (int i = 0; i < n; ++i) {
            const int k = static_cast<int>((static_cast<long long>(i) * 7919) % n);
            text += "[Layout " + std::to_string(k) + "]\r\np1coin=k02\r\np1start=k06\r\np1autofire=b1\r\n";
        }
        dir->Write("ControllerLayouts.ini", text);
    }
    return *dir;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_ReadLayoutsFile(benchmark::State& state) {
    const TempDir& dir = DirWithLayouts(static_cast<int>(state.range(0)));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CIniFile ini;
        OpenControllerLayouts(ini, dir.Path());
        benchmark::DoNotOptimize(LayoutNames(ini).size());
        const double s = Seconds(start);
        total += s;
        state.SetIterationTime(s);
    }
    gReadSeconds[static_cast<int>(state.range(0))] = total / static_cast<double>(state.iterations());
    state.SetComplexityN(state.range(0));
}

void BM_OpenAndCloseDialog(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TempDir& dir = DirWithLayouts(n);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            CControllerDlg dlg(dir.Path(), ControllerGame{"sfex", "Street Fighter EX", "ZN1"},
                               ControllerSettings{}, true);
            dlg.show();
            QApplication::processEvents();
            auto* list = static_cast<QComboBox*>(GetDlgItem(&dlg, IDC_CTRL_LAYOUT));
            if (list->count() != n)
                state.SkipWithError("the layout list lacks names");
            dlg.reject();
        }
        QApplication::processEvents();
        const double s = Seconds(start);
        total += s;
        state.SetIterationTime(s);
    }
    const double mean = total / static_cast<double>(state.iterations());
    if (gReadSeconds.count(n) && gReadSeconds[n] > 0)
        state.counters["vs_read"] = mean / gReadSeconds[n];
    state.SetComplexityN(state.range(0));
}

void BM_PerNameInsert(benchmark::State& state) {
    const TempDir& dir = DirWithLayouts(static_cast<int>(state.range(0)));
    CIniFile ini;
    OpenControllerLayouts(ini, dir.Path());
    const std::vector<std::string> names = LayoutNames(ini);
    for (auto _ : state) {
        QComboBox list;
        for (const std::string& name : names) {
            const QString q = QString::fromStdString(name);
            if (list.findText(q, Qt::MatchFixedString) >= 0)
                continue;
            int at = 0;
            while (at < list.count() && QString::compare(list.itemText(at), q, Qt::CaseInsensitive) < 0)
                ++at;
            list.insertItem(at, q);
        }
        benchmark::DoNotOptimize(list.count());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_ReadLayoutsFile)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_OpenAndCloseDialog)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_PerNameInsert)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RecordingMessageService messages;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gDirs.clear();
    return 0;
}
