// Launching from the main window with the recording runner: what each run command writes and
// starts, the network controls, the captured output and its log entry, the window hidden while
// the emulator runs (with the event loop alive), and the desktop shortcut button.

#include "launch/gui/LaunchCommands.h"
#include "app/FileIO.h"
#include "catalogue/Catalogue.h"
#include "launch/CommandLine.h"
#include "launch/DebugLog.h"
#include "launch/LaunchSequences.h"
#include "launch/Shortcut.h"
#include "launch/gui/GameConfigPane.h"
#include "launch/gui/OutputDlg.h"
#include "launch/gui/OutputView.h"
#include "mainwnd/gui/GameList.h"
#include "platform/PosixProcessRunner.h"
#include "renderer/gui/PropertyPage.h"
#include "support/DesktopExec.h"
#include "support/LauncherFixture.h"
#include "support/Waits.h"
#include "ui/CtrlId.h"
#include "ui/InstanceChecker.h"
#include "ui/IpAddressCtrl.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace {

using Argv = std::vector<std::string>;

QAbstractButton* Button(QWidget* dlg, int id) {
    return static_cast<QAbstractButton*>(GetDlgItem(dlg, id));
}

// Selects the row whose set name is `set`; false when there is none.
bool SelectGame(CLauncherDlg& dlg, const std::string& set) {
    CListCtrlEx* list = dlg.GameList();
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetItemText(row, 2) == set) {
            list->SelectRow(row);
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

CLaunchCommands* Commands(CLauncherDlg& dlg) {
    return dlg.findChild<CLaunchCommands*>();
}

// Two games: sfex (7) and tekken (12).
CLauncherDlg& BuildWithGames(LauncherFixture& f) {
    f.WriteDat("sfex", 7, "Street Fighter EX");
    f.WriteDat("tekken", 12, "Tekken");
    return f.Build();
}

// A runner that holds the emulator "running" until the test releases it, with a time limit so a
// launch that blocks the GUI thread fails the test instead of hanging it.
class GatedRunner : public ProcessRunner {
public:
    RunStatus RunAndWait(const Argv& argv, const std::string&, const std::string&) override {
        Hold(argv);
        return RunStatus::Ok;
    }
    CapturedOutput RunCaptured(const Argv& argv, const std::string&, const std::string&,
                               std::size_t) override {
        Hold(argv);
        return CapturedOutput{RunStatus::Ok, "held output", false};
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        cv_.notify_all();
    }
    std::atomic<bool> timedOut = false;
    std::atomic<int> runs = 0;

private:
    void Hold(const Argv&) {
        std::unique_lock<std::mutex> lock(mutex_);
        ++runs;
        timedOut = !cv_.wait_for(lock, std::chrono::milliseconds(kWaitMs), [this] { return released_; });
    }
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
};

// Every file below `dir` with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            files[e.path().string().substr(dir.size())] = TempDir::ReadFile(e.path().string()).value_or("");
    return files;
}

int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

} // namespace

class LaunchCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void noGameSelected();
    void runNowWritesOnlyTheTempFile();
    void runAndSaveStoresAndNamesTheGameFiles();
    void runNowFollowsTheActivePageRunAndSaveTheStoredOne();
    void softGpuWithoutItsFileAndTheControllerFlag();
    void argumentVectorsMatchTheCore();
    void networkControlsAtTheMomentOfTheLaunch();
    void capturedOutputDialogAndLog();
    void outputDialogTakesMegabytes();
    void windowHiddenWhileTheEmulatorRuns();
    void commandsWaitWhileBusy();
    void startFailureIsReported();
    void filesThatCannotBeStoredStartNothing();
    void shortcutButton();
};

void LaunchCommandsTest::noGameSelected() {
    LauncherFixture f;
    CLauncherDlg& dlg = BuildWithGames(f);
    const auto before = Snapshot(f.ProgramDir());
    for (int id : {IDC_RUN_NOW, IDC_RUN_AND_SAVE, IDC_CREATE_SHORTCUT, ID_FILE_RUN_WITHOUT_SAVING,
                   ID_FILE_SAVE_AND_RUN}) {
        f.messages.messages.clear();
        QVERIFY(SendCommand(&dlg, id));
        QCOMPARE(f.messages.Texts(), std::vector<std::string>{"No Game Selected"});
        QCOMPARE(f.messages.messages[0].caption, std::string());
        QCOMPARE(f.messages.messages[0].icon, MsgIcon::Information);
    }
    QVERIFY(f.runner.runs.empty());
    QVERIFY(Snapshot(f.ProgramDir()) == before);        // nothing written
    QVERIFY(std::filesystem::is_empty(f.DesktopDir())); // no launcher either
    QVERIFY(dlg.isVisible());
}

void LaunchCommandsTest::runNowWritesOnlyTheTempFile() {
    LauncherFixture f;
    CLauncherDlg& dlg = BuildWithGames(f);
    QVERIFY(SelectGame(dlg, "sfex"));
    const std::string p = f.ProgramDir();
    auto before = Snapshot(p);
    QVERIFY(SendCommand(&dlg, IDC_RUN_NOW));
    QCOMPARE(f.runner.runs.size(), size_t(1));
    QCOMPARE(f.runner.runs[0].argv, (Argv{"kivo", "7", "--use-config-file=" + p + "kcfg/defaultkivo.cfg",
                                          "--renderer=" + p + "d3d_renderer.kvo",
                                          "--use-renderer-cfg-file=" + p + "rcfg/tempD3D.cfg"}));
    QVERIFY(!f.runner.runs[0].captured);
    QCOMPARE(f.runner.runs[0].workingDir, p);
    // Only the temp file of the page in front is written.
    auto after = Snapshot(p);
    QVERIFY(after.count("rcfg/tempD3D.cfg"));
    after.erase("rcfg/tempD3D.cfg");
    QVERIFY(after == before);
    QVERIFY(f.messages.messages.empty());
    QVERIFY(dlg.isVisible());
}

void LaunchCommandsTest::runAndSaveStoresAndNamesTheGameFiles() {
    LauncherFixture f;
    CLauncherDlg& dlg = BuildWithGames(f);
    QVERIFY(SelectGame(dlg, "tekken"));
    Button(&dlg, IDC_USE_GAME_SETTINGS)->setChecked(true);
    dlg.ConfigPane()->SetMarkedChanged(true);
    const std::string p = f.ProgramDir();
    // The double click on the selected row is run and save.
    CListCtrlEx* list = dlg.GameList();
    const QPoint at = list->visualRect(list->Model()->index(list->GetSelectedRow(), 1)).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(f.runner.runs.size(), size_t(1));
    QCOMPARE(f.runner.runs[0].argv, (Argv{"kivo", "12", "--use-config-file=" + p + "kcfg/tekkenkivo.cfg",
                                          "--renderer=" + p + "d3d_renderer.kvo",
                                          "--use-renderer-cfg-file=" + p + "rcfg/tekkenD3D.cfg"}));
    QVERIFY(f.dir.Exists("kgcfg/tekken.cfg"));
    for (const char* type : {"D3D", "OpenGL", "Glide", "SoftGPU"})
        QVERIFY2(f.dir.Exists(std::string("rcfg/tekken") + type + ".cfg"), type);
    QVERIFY(!f.dir.Exists("rcfg/tempD3D.cfg"));
    QVERIFY(!dlg.ConfigPane()->MarkedChanged());
    QVERIFY(f.messages.messages.empty());
}

void LaunchCommandsTest::runNowFollowsTheActivePageRunAndSaveTheStoredOne() {
    LauncherFixture f;
    f.dir.Write("kgcfg/sfex.cfg",
                "[Plugins]\r\nController=0\r\nRenderer=OpenGL\r\nTrainer=0\r\n[Config]\r\nSpecific=0\r\n");
    CLauncherDlg& dlg = BuildWithGames(f);
    QVERIFY(SelectGame(dlg, "sfex"));
    CGameConfigPane* pane = dlg.ConfigPane();
    QCOMPARE(pane->ActivePage(), 1); // the stored renderer is in front after the load
    pane->SetActivePage(0);          // the user brings D3D to the front
    const std::string p = f.ProgramDir();
    const std::string kgcfg = f.dir.Read("kgcfg/sfex.cfg").value_or("");

    auto before = Snapshot(p);
    QVERIFY(SendCommand(&dlg, IDC_RUN_NOW));
    QCOMPARE(f.runner.runs.size(), size_t(1));
    QCOMPARE(f.runner.runs[0].argv[3], "--renderer=" + p + "d3d_renderer.kvo");
    QCOMPARE(f.runner.runs[0].argv[4], "--use-renderer-cfg-file=" + p + "rcfg/tempD3D.cfg");
    auto after = Snapshot(p);
    QVERIFY(after.count("rcfg/tempD3D.cfg"));
    after.erase("rcfg/tempD3D.cfg");
    QVERIFY(after == before); // kgcfg still says OpenGL; no game file was touched
    QCOMPARE(f.dir.Read("kgcfg/sfex.cfg").value_or(""), kgcfg);
    QVERIFY(pane->ConfigChanged()); // run now keeps the change for a later save

    // Run and save stores the page in front and follows what it stored.
    QVERIFY(SendCommand(&dlg, IDC_RUN_AND_SAVE));
    QCOMPARE(f.runner.runs.size(), size_t(2));
    QCOMPARE(f.runner.runs[1].argv[3], "--renderer=" + p + "d3d_renderer.kvo");
    QCOMPARE(f.runner.runs[1].argv[4], "--use-renderer-cfg-file=" + p + "rcfg/sfexD3D.cfg");
    QVERIFY(f.dir.Read("kgcfg/sfex.cfg").value_or("").find("Renderer=D3D\r\n") != std::string::npos);
    // The values the window shows reached both files alike.
    QCOMPARE(f.dir.Read("rcfg/sfexD3D.cfg"), f.dir.Read("rcfg/tempD3D.cfg"));
    QVERIFY(!pane->ConfigChanged());
    QVERIFY(!dlg.ConfigPane()->MarkedChanged());
    QVERIFY(f.messages.messages.empty());
}

void LaunchCommandsTest::softGpuWithoutItsFileAndTheControllerFlag() {
    LauncherFixture f;
    CLauncherDlg& dlg = BuildWithGames(f);
    QVERIFY(SelectGame(dlg, "sfex"));
    CGameConfigPane* pane = dlg.ConfigPane();
    pane->SetActivePage(3);
    Button(pane->Page(3), IDC_PP_CFG_FILE)->setChecked(false);
    pane->SetUseController(true);
    const std::string p = f.ProgramDir();

    // The controller files are missing: the three messages, no controller options.
    QVERIFY(SendCommand(&dlg, IDC_RUN_NOW));
    QCOMPARE(f.runner.runs.size(), size_t(1));
    QCOMPARE(f.runner.runs[0].argv, (Argv{"kivo", "7", "--use-config-file=" + p + "kcfg/defaultkivo.cfg",
                                          "--renderer=" + p + "gpuPeopsSoft.dll"}));
    std::vector<std::string> captions;
    for (const auto& m : f.messages.messages)
        captions.push_back(m.caption);
    QCOMPARE(captions,
             (std::vector<std::string>{"No controller config file found", "No controller plugin found",
                                       "Unable to use controller plugin"}));

    // With both files the controller part comes after the renderer and before the network part.
    f.messages.messages.clear();
    f.dir.Write("pcfg/sfexcp.cfg", "[Keys]\r\n");
    f.dir.Write("pcfg/controller.kvo", "plug-in");
    Button(&dlg, IDC_RUN_SERVER)->click();
    QVERIFY(SendCommand(&dlg, IDC_RUN_NOW));
    QCOMPARE(f.runner.runs[1].argv,
             (Argv{"kivo", "7", "--use-config-file=" + p + "kcfg/defaultkivo.cfg",
                   "--renderer=" + p + "gpuPeopsSoft.dll", "--controller=" + p + "pcfg/controller.kvo",
                   "--use-controller-cfg-file=" + p + "pcfg/sfexcp.cfg", "--netgame-server"}));
    QVERIFY(f.messages.messages.empty());
}

void LaunchCommandsTest::argumentVectorsMatchTheCore() {
    LauncherFixture f;
    CLauncherDlg& dlg = BuildWithGames(f);
    QVERIFY(SelectGame(dlg, "sfex"));
    Button(&dlg, IDC_RUN_SERVER)->click();
    const LaunchWindowState state = Commands(dlg)->CollectState();
    QCOMPARE(state.setName, std::string("sfex"));
    QVERIFY(state.netServer);

    QVERIFY(SendCommand(&dlg, ID_CTX_RUN_WITHOUT_SAVING));
    QVERIFY(SendCommand(&dlg, ID_CTX_SAVE_AND_RUN));
    QVERIFY(SendCommand(&dlg, ID_FILE_RUN_WITHOUT_SAVING));
    QVERIFY(SendCommand(&dlg, ID_FILE_SAVE_AND_RUN));
    // The core's launches of the same state, recorded by the same runner.
    RunNow(f.ProgramDir(), state);
    RunAndSave(f.ProgramDir(), state);
    QCOMPARE(f.runner.runs.size(), size_t(6));
    QCOMPARE(f.runner.runs[0].argv, f.runner.runs[4].argv);
    QCOMPARE(f.runner.runs[2].argv, f.runner.runs[4].argv);
    QCOMPARE(f.runner.runs[1].argv, f.runner.runs[5].argv);
    QCOMPARE(f.runner.runs[3].argv, f.runner.runs[5].argv);
    QCOMPARE(f.runner.runs[4].argv.back(), std::string("--netgame-server"));
}

void LaunchCommandsTest::networkControlsAtTheMomentOfTheLaunch() {
    struct Case {
        const char* name;
        bool server;
        bool connect;
        const char* address;
        Argv tail; // what follows the renderer file option
    };
    const Case cases[] = {
        {"none", false, false, "", {}},
        {"server", true, false, "", {"--netgame-server"}},
        {"connect", false, true, "192.168.0.12", {"--netgame-connect=192.168.0.12"}},
        {"connect, empty fields", false, true, "10..3.", {"--netgame-connect=10.0.3.0"}},
    };
    for (const Case& c : cases) {
        LauncherFixture f;
        CLauncherDlg& dlg = BuildWithGames(f);
        QVERIFY(SelectGame(dlg, "sfex"));
        if (c.server)
            Button(&dlg, IDC_RUN_SERVER)->click();
        if (c.connect) {
            Button(&dlg, IDC_CONNECT_TO_IP)->click();
            auto* address = static_cast<CIpAddressCtrl*>(GetDlgItem(&dlg, IDC_SERVER_ADDRESS));
            QVERIFY2(address->isEnabled(), c.name);
            address->setText(QString::fromLatin1(c.address));
        }
        QVERIFY(SendCommand(&dlg, IDC_RUN_NOW));
        QVERIFY(SendCommand(&dlg, IDC_RUN_AND_SAVE));
        QCOMPARE(f.runner.runs.size(), size_t(2));
        for (const auto& run : f.runner.runs) {
            QVERIFY2(run.argv.size() == 5 + c.tail.size(), c.name);
            QCOMPARE(Argv(run.argv.begin() + 5, run.argv.end()), c.tail);
        }
        // Cleared again, the next launch has no network options.
        if (c.connect)
            Button(&dlg, IDC_CONNECT_TO_IP)->click();
        if (c.server)
            Button(&dlg, IDC_RUN_SERVER)->click();
        QVERIFY(SendCommand(&dlg, IDC_RUN_NOW));
        QCOMPARE(f.runner.runs.back().argv.size(), size_t(5));
    }
}

void LaunchCommandsTest::capturedOutputDialogAndLog() {
    LauncherFixture f;
    CLauncherDlg& dlg = BuildWithGames(f);
    QVERIFY(SelectGame(dlg, "sfex"));
    Button(&dlg, IDC_SHOW_OUTPUT)->click();
    QVERIFY(SendCommand(&dlg, ID_OPTIONS_WRITE_LOG));
    QCOMPARE(dlg.Settings().GetValue("Options", "WriteLogOnShowOutput"), std::string("1"));
    f.runner.nextOutput = "kivo stand-in: game 7\r\n  --renderer=ok\n";

    QString caption, shown, copied;
    bool selectable = false, hiddenBehind = false;
    f.AnswerNextDialog([&](QDialog& d) {
        caption = d.windowTitle();
        auto* text = qobject_cast<COutputView*>(GetDlgItem(&d, IDC_OUTPUT_TEXT));
        if (text) {
            shown = text->toPlainText();
            selectable = text->isReadOnly() && (text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
            text->selectAll();
            text->copy();
            copied = QApplication::clipboard()->text();
        }
        hiddenBehind = !dlg.isVisible();
        Button(&d, IDOK)->click();
        return int(QDialog::Accepted);
    });
    QVERIFY(SendCommand(&dlg, IDC_RUN_NOW));
    QCOMPARE(f.runner.runs.size(), size_t(1));
    QVERIFY(f.runner.runs[0].captured);
    QCOMPARE(caption, QStringLiteral("KiVoGUI"));
    QCOMPARE(shown, QStringLiteral("kivo stand-in: game 7\n  --renderer=ok\n"));
    QCOMPARE(copied, shown);
    QVERIFY(selectable);
    QVERIFY(hiddenBehind); // the window comes back after the output has been seen
    QVERIFY(f.unexpectedDialogs.isEmpty());
    QVERIFY(f.messages.messages.empty()); // a window, not a message box

    std::string log = f.dir.Read(std::string(kDebugLogName)).value_or("");
    QCOMPARE(CountOf(log, std::string(55, '-')), 1);
    QVERIFY(log.find(JoinCommandLine(f.runner.runs[0].argv) + "\r\n\r\nkivo stand-in: game 7\r\n") !=
            std::string::npos);

    // With the log setting off the output is still shown, but not logged.
    QVERIFY(SendCommand(&dlg, ID_OPTIONS_WRITE_LOG));
    f.AnswerNextDialog([](QDialog&) { return int(QDialog::Accepted); });
    QVERIFY(SendCommand(&dlg, IDC_RUN_AND_SAVE));
    QCOMPARE(f.runner.runs.size(), size_t(2));
    QCOMPARE(f.dir.Read(std::string(kDebugLogName)).value_or(""), log);
    QVERIFY(f.unexpectedDialogs.isEmpty());

    // Without IDC_SHOW_OUTPUT a plain run: no output, no log, even with the log setting on.
    QVERIFY(SendCommand(&dlg, ID_OPTIONS_WRITE_LOG));
    Button(&dlg, IDC_SHOW_OUTPUT)->click();
    QVERIFY(SendCommand(&dlg, IDC_RUN_NOW));
    QVERIFY(!f.runner.runs.back().captured);
    QCOMPARE(f.dir.Read(std::string(kDebugLogName)).value_or(""), log);
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

void LaunchCommandsTest::outputDialogTakesMegabytes() {
    // Four megabytes of lines stay within the screen and scroll; the last line is there.
    std::string big;
    for (int i = 0; big.size() < (4u << 20); ++i)
        big += "line " + std::to_string(i) + " of the emulator's chatter, long enough to matter\n";
    big += "the end";
    COutputDlg d(big);
    d.show();
    QCoreApplication::processEvents();
    const QRect screen = d.screen()->availableGeometry();
    QVERIFY(d.frameGeometry().height() <= screen.height());
    QVERIFY(d.frameGeometry().width() <= screen.width());
    COutputView* text = d.TextView();
    QVERIFY(text->verticalScrollBar()->maximum() > 0);
    QVERIFY(text->toPlainText().endsWith(QStringLiteral("the end")));
    QCOMPARE(text->toPlainText().size(), qsizetype(big.size()));
    QCOMPARE(text->accessibleName(), QStringLiteral("KiVo output"));
    QCOMPARE(Button(&d, IDOK)->text(), QStringLiteral("OK"));
    // Bytes that are not UTF-8 are shown replaced, not dropped with what follows.
    QCOMPARE(COutputDlg::DisplayText(std::string("a\xff"
                                                 "b\r\nc\rd",
                                                 8)),
             QString::fromUtf8("a\xEF\xBF\xBD"
                               "b\nc\nd"));
}

void LaunchCommandsTest::windowHiddenWhileTheEmulatorRuns() {
    LauncherFixture f;
    CLauncherDlg& dlg = BuildWithGames(f);
    QVERIFY(SelectGame(dlg, "sfex"));
    GatedRunner gate;
    ProcessRunner* previous = SetProcessRunner(&gate);

    bool ranDuringTheRun = false, hidden = false, answered = false, stillHidden = false;
    bool secondCommandIgnored = false;
    // Fires only if the GUI thread keeps its event loop going while the emulator runs.
    QTimer::singleShot(0, [&] {
        ranDuringTheRun = QTest::qWaitFor([&] { return gate.runs > 0; }, kWaitMs) && gate.runs == 1;
        hidden = !dlg.isVisible();
        // A second front end started now is answered: it asks to raise the window.
        CInstanceChecker second(f.ProgramDir());
        answered = second.IsAnotherInstanceRunning() && second.BringOtherInstanceToFront() &&
                   QTest::qWaitFor([] { return CInstanceChecker::RaisePending(); }, kWaitMs);
        stillHidden = !dlg.isVisible() && CInstanceChecker::RaisePending();
        // Another run command meanwhile starts nothing.
        Commands(dlg)->OnRunNow();
        secondCommandIgnored = gate.runs == 1 && Commands(dlg)->IsRunning();
        gate.Release();
    });
    QVERIFY(SendCommand(&dlg, IDC_RUN_NOW));
    SetProcessRunner(previous);

    QVERIFY(!gate.timedOut);
    QVERIFY(ranDuringTheRun);
    QVERIFY(hidden);
    QVERIFY(answered);
    QVERIFY(stillHidden);
    QVERIFY(secondCommandIgnored);
    QVERIFY(dlg.isVisible());
    QVERIFY(!CInstanceChecker::RaisePending()); // the kept request was carried out
    QVERIFY(!Commands(dlg)->IsRunning());
    QVERIFY(f.messages.messages.empty());
}

void LaunchCommandsTest::commandsWaitWhileBusy() {
    LauncherFixture f;
    CLauncherDlg& dlg = BuildWithGames(f);
    QVERIFY(SelectGame(dlg, "sfex"));
    const auto before = Snapshot(f.ProgramDir());
    // A catalogue load in progress, held until the commands were tried. The list switches the
    // buttons off meanwhile; the commands keep their own guard behind that.
    std::atomic<bool> open{false};
    dlg.GameListLogic()->SetCoreLoader([&](const std::string& dir, ICatalogueSink& sink, std::string& audit) {
        while (!open && !sink.StopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return LoadCatalogue(dir, sink, audit);
    });
    dlg.ReloadCatalogue();
    QVERIFY(dlg.IsLoading());
    Commands(dlg)->OnRunNow();
    Commands(dlg)->OnRunAndSave();
    Commands(dlg)->OnCreateShortcut();
    open = true;
    f.WaitForLoad();
    QVERIFY(f.runner.runs.empty());
    QVERIFY(f.messages.messages.empty());
    QVERIFY(Snapshot(f.ProgramDir()) == before);
}

void LaunchCommandsTest::startFailureIsReported() {
    LauncherFixture f;
    CLauncherDlg& dlg = BuildWithGames(f);
    QVERIFY(SelectGame(dlg, "sfex"));
    f.runner.nextStatus = RunStatus::StartFailed;
    QVERIFY(SendCommand(&dlg, IDC_RUN_NOW));
    QCOMPARE(f.messages.Texts(), std::vector<std::string>{"Failed to run command line"});
    QCOMPARE(f.messages.messages[0].caption, std::string("Error"));
    QVERIFY(dlg.isVisible());
    // Captured: the application's caption, no output window, no log entry.
    Button(&dlg, IDC_SHOW_OUTPUT)->click();
    QVERIFY(SendCommand(&dlg, ID_OPTIONS_WRITE_LOG));
    QVERIFY(SendCommand(&dlg, IDC_RUN_NOW));
    QCOMPARE(f.messages.messages.size(), size_t(2));
    QCOMPARE(f.messages.messages[1].caption, std::string());
    QCOMPARE(f.messages.messages[1].icon, MsgIcon::Stop);
    QVERIFY(f.unexpectedDialogs.isEmpty());
    QVERIFY(!f.dir.Exists(std::string(kDebugLogName)));
    QVERIFY(dlg.isVisible());
}

void LaunchCommandsTest::filesThatCannotBeStoredStartNothing() {
    LauncherFixture f;
    CLauncherDlg& dlg = BuildWithGames(f);
    QVERIFY(SelectGame(dlg, "sfex"));
    dlg.ConfigPane()->SetMarkedChanged(true);
    // A directory where the game's kgcfg file belongs: it cannot be replaced.
    std::filesystem::remove(f.dir / "kgcfg/sfex.cfg");
    std::filesystem::create_directories(f.dir / "kgcfg/sfex.cfg");
    QVERIFY(SendCommand(&dlg, IDC_RUN_AND_SAVE));
    QVERIFY(f.runner.runs.empty());
    QCOMPARE(f.messages.Texts(), std::vector<std::string>{NotWrittenMessage("kgcfg/sfex.cfg")});
    QCOMPARE(f.messages.messages[0].icon, MsgIcon::Stop);
    QVERIFY(dlg.isVisible());
    QVERIFY(dlg.ConfigPane()->MarkedChanged()); // still unsaved: a later selection change offers the save

    // The temp file of run now cannot be written either: nothing starts.
    f.messages.messages.clear();
    std::filesystem::create_directories(f.dir / "rcfg/tempD3D.cfg");
    QVERIFY(SendCommand(&dlg, IDC_RUN_NOW));
    QVERIFY(f.runner.runs.empty());
    QCOMPARE(f.messages.messages.size(), size_t(1));
    QVERIFY(f.messages.messages[0].text.find("tempD3D.cfg") != std::string::npos);
}

void LaunchCommandsTest::shortcutButton() {
    LauncherFixture f;
    CLauncherDlg& dlg = BuildWithGames(f);
    QVERIFY(SelectGame(dlg, "sfex"));
    Button(&dlg, IDC_USE_GAME_SETTINGS)->setChecked(true);
    const std::string p = f.ProgramDir();
    QVERIFY(SendCommand(&dlg, IDC_CREATE_SHORTCUT));
    QVERIFY(f.messages.messages.empty());
    QVERIFY(f.runner.runs.empty());

    const std::string launcher = f.DesktopDir() + "/sfex.desktop";
    const std::string text = TempDir::ReadFile(launcher).value_or("");
    QVERIFY(!text.empty());
    SpawnCapture v = SpawnCaptured({"desktop-file-validate", launcher}, "", "", 1 << 20);
    QCOMPARE(int(v.status), int(SpawnStatus::Ok));
    QVERIFY2(v.exitCode == 0 && v.output.empty(), v.output.c_str());

    // The Exec line gives back the core's request for the same state, word for word.
    std::optional<ShortcutRequest> request = PrepareShortcut(p, Commands(dlg)->CollectState());
    QVERIFY(request);
    const ShortcutDescription expected = DescribeShortcut(p, *request);
    Argv exec{expected.target};
    exec.insert(exec.end(), expected.arguments.begin(), expected.arguments.end());
    QCOMPARE(SplitExecValue(DesktopKey(text, "Exec")), exec);
    QCOMPARE(exec, (Argv{p + "kivo", "7", "--use-config-file=" + p + "kcfg/sfexkivo.cfg",
                         "--renderer=" + p + "d3d_renderer.kvo",
                         "--use-renderer-cfg-file=" + p + "rcfg/sfexD3D.cfg"}));
    QVERIFY(f.dir.Exists("rcfg/sfexD3D.cfg")); // the file the shortcut names holds the values shown

    // The picture the launcher names was made from the window icon.
    QCOMPARE(DesktopKey(text, "Icon"), p + "KiVoGUI.png");
    QImage icon(QString::fromStdString(p + "KiVoGUI.png"));
    QVERIFY(!icon.isNull());
    QVERIFY(icon.width() >= 32);

    // An existing picture is kept as it is.
    f.dir.Write("KiVoGUI.png", "my own picture");
    QVERIFY(Commands(dlg)->EnsureShortcutIcon());
    QCOMPARE(f.dir.Read("KiVoGUI.png").value_or(""), std::string("my own picture"));
}

QTEST_MAIN(LaunchCommandsTest)
#include "LaunchCommands.moc"
