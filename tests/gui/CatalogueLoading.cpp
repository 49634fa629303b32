// The catalogue load off the GUI thread: the window paints and answers while a slow load runs,
// shows its progress and keeps the commands that need the list off; closing during a load ends
// it at once and leaves no partial file; the load's messages come on the GUI thread in order;
// a second request restarts the load, never running two at once.

#include "mainwnd/gui/CatalogueLoader.h"
#include "mainwnd/gui/GameList.h"
#include "support/LauncherFixture.h"
#include "support/Waits.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

CListCtrlEx* List(CLauncherDlg& dlg) {
    return static_cast<CListCtrlEx*>(GetDlgItem(&dlg, IDC_GAME_LIST));
}

// A test load of `total` made-up games that stops at game `holdAt` until the test opens the gate
// (or the window stops the load). Counts its runs and how many ran at once.
struct SlowLoad {
    int total = 5;
    int holdAt = 2;
    std::atomic<bool> open{false};
    std::atomic<bool> holding{false};
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<int> runs{0};
    std::atomic<bool> onGuiThread{false};
    std::thread::id gui = std::this_thread::get_id();

    CGameList::CoreLoader Loader() {
        return [this](const std::string&, ICatalogueSink& sink, std::string&) {
            const int now = ++running;
            mostAtOnce = std::max(mostAtOnce.load(), now);
            ++runs;
            onGuiThread = onGuiThread || std::this_thread::get_id() == gui;
            CatalogueLoadResult result;
            sink.BeginLoad(static_cast<size_t>(total));
            for (int i = 0; i < total; ++i) {
                if (i == holdAt) {
                    holding = true;
                    while (!open && !sink.StopRequested())
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    holding = false;
                }
                if (sink.StopRequested()) {
                    result.stopped = true;
                    break;
                }
                GameRecord record;
                record.name = "g" + std::to_string(i);
                record.description = "Game " + std::to_string(i);
                record.gameNumber = i + 1;
                record.status = RomStatus::Complete;
                sink.AddGame(record);
                ++result.datFiles;
                sink.Progress(static_cast<size_t>(i + 1), static_cast<size_t>(total));
            }
            --running;
            return result;
        };
    }
};

// Passes the core load's games on and, at the third game, waits until the window stops it.
class StoppingSink : public ICatalogueSink {
public:
    StoppingSink(ICatalogueSink& next, std::atomic<bool>& reached) : next_(next), reached_(reached) {}
    void BeginLoad(size_t n) override { next_.BeginLoad(n); }
    void AddGame(const GameRecord& record) override {
        next_.AddGame(record);
        if (++games_ == 3) {
            reached_ = true;
            while (!next_.StopRequested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool StopRequested() override { return next_.StopRequested(); }
    void Progress(size_t done, size_t total) override { next_.Progress(done, total); }

private:
    ICatalogueSink& next_;
    std::atomic<bool>& reached_;
    int games_ = 0;
};

// Notes whether each message box is shown on the GUI thread, then lets the recorder answer.
class ThreadCheckingMessages : public IMessageService {
public:
    explicit ThreadCheckingMessages(IMessageService& next) : next_(next) {
        previous_ = SetMessageService(this);
    }
    ~ThreadCheckingMessages() override { SetMessageService(previous_); }
    MsgAnswer Show(const std::string& text, const std::string& caption, MsgButtons buttons,
                   MsgIcon icon) override {
        onGuiThread.push_back(QThread::currentThread() == qApp->thread());
        return next_.Show(text, caption, buttons, icon);
    }
    std::vector<bool> onGuiThread;

private:
    IMessageService& next_;
    IMessageService* previous_ = nullptr;
};

} // namespace

class CatalogueLoading : public QObject {
    Q_OBJECT
private slots:
    void windowAnswersAndShowsProgressDuringASlowLoad();
    void closingMidLoadStopsItAndWritesNoPartialFile();
    void loadMessagesComeInOrderOnTheGuiThread();
    void aSecondRequestRestartsTheLoad();
};

void CatalogueLoading::windowAnswersAndShowsProgressDuringASlowLoad() {
    LauncherFixture f;
    SlowLoad load;
    f.beforeShow = [&](CLauncherDlg& d) { d.GameListLogic()->SetCoreLoader(load.Loader()); };
    CLauncherDlg& dlg = f.BuildLoading();
    CGameList* logic = dlg.GameListLogic();
    QTRY_VERIFY_WITH_TIMEOUT(load.holding, kWaitMs);
    QVERIFY(dlg.isVisible());
    QVERIFY(logic->IsLoading());
    QVERIFY(!load.onGuiThread);

    // Events are handled and the progress shows the games read so far.
    bool fired = false;
    QTimer::singleShot(0, &dlg, [&] { fired = true; });
    QTRY_VERIFY_WITH_TIMEOUT(fired, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(logic->ProgressLabel()->text(), QString::fromUtf8("게임 목록 읽는 중… 2 / 5"),
                              kWaitMs);
    QVERIFY(logic->ProgressLabel()->isVisible());

    // What needs the list waits; the busy flag keeps the selection handling out.
    QVERIFY(dlg.IsLoading());
    QVERIFY(!List(dlg)->isEnabled());
    for (int id : {IDC_RUN_NOW, IDC_RUN_AND_SAVE, IDC_EDIT_GAME_SETTINGS, ID_FILE_SAVE_AND_RUN,
                   ID_OPTIONS_CREATE_AUDIT, ID_OPTIONS_CREATE_DATS, ID_OPTIONS_DEFAULT_SETTINGS})
        QVERIFY2(!SendCommand(&dlg, id), qPrintable(QString::number(id)));
    QVERIFY(GetDlgItem(&dlg, IDC_REREAD_ROMS)->isEnabled());

    load.open = true;
    f.WaitForLoad();
    QCOMPARE(List(dlg)->GetItemCount(), 5);
    QVERIFY(!logic->ProgressLabel()->isVisible());
    QVERIFY(!dlg.IsLoading());
    QVERIFY(List(dlg)->isEnabled());
    QVERIFY(GetDlgItem(&dlg, IDC_RUN_NOW)->isEnabled());
    QVERIFY(GetCommand(&dlg, ID_OPTIONS_CREATE_AUDIT)->isEnabled());
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

void CatalogueLoading::closingMidLoadStopsItAndWritesNoPartialFile() {
    LauncherFixture f;
    for (int i = 0; i < 30; ++i)
        f.WriteDat("set" + std::to_string(100 + i), i + 1, "Title " + std::to_string(i));
    f.WriteIni("[Version]\r\nIni version=1.5\r\n[Options]\r\nShowSelectedAtStart=1\r\nPreviousSel=7\r\n"
               "[Program Settings]\r\nSort Col=2\r\nColWidth 1=150\r\n");
    std::atomic<bool> reached{false};
    f.beforeShow = [&](CLauncherDlg& d) {
        d.GameListLogic()->SetCoreLoader(
            [&](const std::string& dir, ICatalogueSink& sink, std::string& audit) {
                StoppingSink stopping(sink, reached);
                return LoadCatalogue(dir, stopping, audit);
            });
    };
    CLauncherDlg& dlg = f.BuildLoading();
    QTRY_VERIFY_WITH_TIMEOUT(reached, kWaitMs);
    List(dlg)->SetColumnWidth(2, 123); // the session's own change
    f.CloseWindow();
    QVERIFY(!dlg.GameListLogic()->IsLoading());
    QVERIFY(!dlg.GameListLogic()->Loader()->Running());

    // Every per-game file is whole: nothing half-made, no temporary file left.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(f.dir / "kgcfg")) {
        ++files;
        QVERIFY2(e.path().extension() == ".cfg", e.path().c_str());
        QVERIFY2(std::filesystem::file_size(e.path()) > 0, e.path().c_str());
    }
    QVERIFY(files >= 3); // the games handed over (checks running ahead may have written more)

    // The settings go to the file as on any close; the previous game was never shown to change.
    f.Destroy();
    QCOMPARE(f.IniValue("Program Settings", "ColWidth 2"), std::string("123"));
    QCOMPARE(f.IniValue("Program Settings", "ColWidth 1"), std::string("150"));
    QCOMPARE(f.IniValue("Program Settings", "Sort Col"), std::string("2"));
    QCOMPARE(f.IniValue("Options", "PreviousSel"), std::string("7"));
}

void CatalogueLoading::loadMessagesComeInOrderOnTheGuiThread() {
    LauncherFixture f;
    ThreadCheckingMessages checking(f.messages);
    std::vector<MsgAnswer> seen; // what the worker was answered
    f.beforeShow = [&](CLauncherDlg& d) {
        d.GameListLogic()->SetCoreLoader([&](const std::string&, ICatalogueSink& sink, std::string&) {
            seen.push_back(ShowMessage("first", "Load", MsgButtons::YesNo, MsgIcon::Question));
            seen.push_back(ShowMessage("second", "Load", MsgButtons::YesNo, MsgIcon::Question));
            sink.BeginLoad(0);
            return CatalogueLoadResult();
        });
    };
    f.messages.answers = {MsgAnswer::No, MsgAnswer::Yes};
    f.Build();
    QCOMPARE(f.messages.Texts(), std::vector<std::string>({"first", "second"}));
    QCOMPARE(checking.onGuiThread, std::vector<bool>({true, true}));
    QCOMPARE(seen, std::vector<MsgAnswer>({MsgAnswer::No, MsgAnswer::Yes}));

    // The real load's own message ("No dats found ...") takes the same road.
    std::filesystem::remove_all(f.dir / "dats");
    f.Dialog().GameListLogic()->SetCoreLoader({});
    QVERIFY(SendCommand(&f.Dialog(), IDC_REREAD_ROMS));
    f.WaitForLoad();
    QCOMPARE(f.messages.Texts().at(2), std::string("No dats found creating standard"));
    QVERIFY(std::all_of(checking.onGuiThread.begin(), checking.onGuiThread.end(), [](bool b) { return b; }));
}

void CatalogueLoading::aSecondRequestRestartsTheLoad() {
    LauncherFixture f;
    f.WriteIni("[Version]\r\nIni version=1.5\r\n[Options]\r\nShowSelectedAtStart=1\r\nPreviousSel=3\r\n");
    SlowLoad load;
    f.beforeShow = [&](CLauncherDlg& d) { d.GameListLogic()->SetCoreLoader(load.Loader()); };
    CLauncherDlg& dlg = f.BuildLoading();
    QTRY_VERIFY_WITH_TIMEOUT(load.holding, kWaitMs);
    QVERIFY(SendCommand(&dlg, IDC_REREAD_ROMS));
    QVERIFY(SendCommand(&dlg, IDC_REREAD_ROMS));
    // The running load was stopped; one more runs and holds again.
    QTRY_COMPARE_WITH_TIMEOUT(load.runs.load(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(load.holding, kWaitMs);
    load.open = true;
    f.WaitForLoad();
    QCOMPARE(load.runs.load(), 2);
    QCOMPARE(load.mostAtOnce.load(), 1);
    QCOMPARE(List(dlg)->GetItemCount(), 5);
    // The start-up's own step after its load still ran: the previous game is selected.
    QCOMPARE(dlg.SelectedSetName(), std::string("g2"));
}

QTEST_MAIN(CatalogueLoading)
#include "CatalogueLoading.moc"
