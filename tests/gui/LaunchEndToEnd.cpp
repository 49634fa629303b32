// A double click in the main window starts the real stand-in emulator, through the real runner,
// with exactly the argument vector kivogui-cli prints for the same game and settings. The
// program directory's name holds a blank.

#include "launch/CommandLine.h"
#include "launch/DebugLog.h"
#include "launch/gui/OutputView.h"
#include "mainwnd/gui/GameList.h"
#include "platform/PosixProcessRunner.h"
#include "support/LauncherFixture.h"
#include "ui/CtrlId.h"
#include "ui/IpAddressCtrl.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Argv = std::vector<std::string>;

// Returns the directory named by KIVO_BIN_DIR with a "/" appended, so a file name can be added
// straight on. It returns an empty string when the variable is unset, and the test skips in that
// case.
std::string BinDir() {
    const char* dir = std::getenv("KIVO_BIN_DIR");
    return dir ? std::string(dir) + "/" : std::string();
}

// Casts without checking, so `id` must name a button on `dlg`; a wrong id gives a bad pointer
// rather than a null one.
QAbstractButton* Button(QWidget* dlg, int id) {
    return static_cast<QAbstractButton*>(GetDlgItem(dlg, id));
}

// Cuts `text` at every `sep`. A trailing separator adds no empty last field, because the loop
// stops once `pos` reaches the end: "a\tb\n" split on '\n' gives {"a\tb"}. Two separators in a row
// give an empty field ("a\n\nb" gives {"a", "", "b"}), and empty text gives an empty vector.
Argv Split(const std::string& text, char sep) {
    Argv out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(sep, pos);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

// Double-clicks the row of `set`; false when the list has none.
bool DoubleClickGame(CLauncherDlg& dlg, const std::string& set) {
    // Column 2 holds the set name, and the click lands in the middle of column 1 of that row. The
    // row is scrolled into view first so that visualRect lies inside the viewport. The single
    // click that comes before the double click selects the row.
    CListCtrlEx* list = dlg.GameList();
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetItemText(row, 2) == set) {
            list->scrollTo(list->Model()->index(row, 1));
            const QPoint at = list->visualRect(list->Model()->index(row, 1)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            return true;
        }
    }
    return false;
}

} // namespace

class LaunchEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void doubleClickStartsWhatTheCliPrints();
};

void LaunchEndToEnd::doubleClickStartsWhatTheCliPrints() {
    if (BinDir().empty())
        QSKIP("KIVO_BIN_DIR is not set");
    LauncherFixture f(false);
    // SetProcessRunner hands back the runner it replaces. That runner is kept here and put back
    // after the window is gone.
    ProcessRunner* recording = SetProcessRunner(nullptr); // the real runner from here on
    // Ends in "/" so that file names can be appended directly.
    const std::string prog = f.dir.Path() + "kivo home/";
    f.dir.Write("kivo home/KiVoGUI.ini", "[Version]\r\nIni version=1.5\r\n");
    f.dir.Write("kivo home/dats/sfex.dat", "Name=sfex\r\nDescription=Street Fighter EX\r\nGameNumber=7\r\n");
    f.dir.Write("kivo home/dats/tekken.dat", "Name=tekken\r\nDescription=Tekken\r\nGameNumber=12\r\n");
    fs::copy_file(BinDir() + "kivo", prog + "kivo");
    fs::permissions(prog + "kivo", fs::perms::owner_all);

    // Puts the CLI path, the program directory and the "command-line" subcommand before `args`,
    // then runs the CLI with a 1 MiB (1 << 20) output limit. A nonzero exit gives "failed: " plus
    // the output, which can never equal a command line, so the comparison fails and shows what the
    // CLI said.
    auto cli = [&](Argv args) {
        args.insert(args.begin(), {BinDir() + "kivogui-cli", "--program-dir", prog, "command-line"});
        SpawnCapture c = SpawnCaptured(args, "", f.dir.Path(), 1 << 20);
        return c.exitCode == 0 ? c.output : "failed: " + c.output;
    };
    auto lastRun = [&] {
        Argv runs = Split(TempDir::ReadFile(prog + "standin-runs.log").value_or(""), '\n');
        Argv argv{"kivo"};
        if (!runs.empty()) {
            Argv args = Split(runs.back(), '\t');
            argv.insert(argv.end(), args.begin(), args.end());
        }
        return argv;
    };

    {
        // The scope ends the window's life before the recording runner is put back.
        CLauncherDlg dlg(prog);
        dlg.show();
        // The catalogue comes in on a worker: no row to click before it is through.
        dlg.GameListLogic()->WaitForLoad();
        QCOMPARE(dlg.GameList()->GetItemCount(), 2);

        // Game-specific settings and a server run.
        QVERIFY(DoubleClickGame(dlg, "sfex"));
        Button(&dlg, IDC_USE_GAME_SETTINGS)->setChecked(true);
        Button(&dlg, IDC_RUN_SERVER)->click();
        QVERIFY(DoubleClickGame(dlg, "sfex"));
        const Argv server = lastRun();
        QCOMPARE(JoinCommandLine(server) + "\n", cli({"sfex", "--server"}));
        // Argument 2 is the per-game config file: the set name with "kivo.cfg" added, inside
        // kcfg/.
        QCOMPARE(server[2], "--use-config-file=" + prog + "kcfg/sfexkivo.cfg");
        QCOMPARE(server.back(), std::string("--netgame-server"));

        // A connection to an address, with the output captured and logged.
        Button(&dlg, IDC_RUN_SERVER)->click();
        Button(&dlg, IDC_CONNECT_TO_IP)->click();
        static_cast<CIpAddressCtrl*>(GetDlgItem(&dlg, IDC_SERVER_ADDRESS))->setText("10.0.0.7");
        Button(&dlg, IDC_SHOW_OUTPUT)->click();
        QVERIFY(SendCommand(&dlg, ID_OPTIONS_WRITE_LOG));
        QString shown;
        // Answers the output window that the run opens. The handler keeps its text and accepts it.
        f.AnswerNextDialog([&](QDialog& d) {
            if (auto* text = qobject_cast<COutputView*>(GetDlgItem(&d, IDC_OUTPUT_TEXT)))
                shown = text->toPlainText();
            return int(QDialog::Accepted);
        });
        QVERIFY(DoubleClickGame(dlg, "tekken"));
        const Argv connect = lastRun();
        QCOMPARE(JoinCommandLine(connect) + "\n", cli({"tekken", "--connect", "10.0.0.7"}));
        // Argument 1 is the game number, taken from GameNumber=12 in tekken.dat.
        QCOMPARE(connect[1], std::string("12"));
        QCOMPARE(connect.back(), std::string("--netgame-connect=10.0.0.7"));
        QVERIFY2(shown.contains(QStringLiteral("kivo stand-in: game 12\n")), qPrintable(shown));
        const std::string log = TempDir::ReadFile(DebugLogPath(prog)).value_or("");
        // The log holds the command line, a blank line, and then the program's output, with CRLF
        // line ends.
        QVERIFY(log.find(JoinCommandLine(connect) + "\r\n\r\nkivo stand-in: game 12\r\n") !=
                std::string::npos);
        QVERIFY(dlg.isVisible());
        QVERIFY(f.unexpectedDialogs.isEmpty());
        // The first message's text serves as the failure detail. The guard avoids indexing an
        // empty vector when the check passes.
        QVERIFY2(f.messages.messages.empty(),
                 f.messages.messages.empty() ? "" : f.messages.messages[0].text.c_str());
    }
    SetProcessRunner(recording);
}

QTEST_MAIN(LaunchEndToEnd)
#include "LaunchEndToEnd.moc"
