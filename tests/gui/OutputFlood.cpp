// An emulator that floods its output, or leaves a helper holding the pipe, still gives the
// output window as soon as it exits, holding at most the capture's cap in rows of bounded length.

#include "app/ProcessRunner.h"
#include "launch/LaunchGame.h"
#include "launch/gui/OutputDlg.h"
#include "launch/gui/OutputView.h"
#include "support/LauncherFixture.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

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

// Peak resident memory of this process in KiB; `reset` first sets the mark back to the current
// size where the kernel allows it.
long PeakRssKiB(bool reset) {
    if (reset) {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
    }
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

} // namespace

class OutputFlood : public QObject {
    Q_OBJECT
private slots:
    void singleFiftyMegabyteLineWithAHelperHoldingThePipe();
    void rowsSelectionAndLineEnds();
};

void OutputFlood::singleFiftyMegabyteLineWithAHelperHoldingThePipe() {
    LauncherFixture f;
    f.WriteDat("sfex", 7, "Street Fighter EX");
    // The "emulator" prints one 50 MB line, leaves a helper with the pipe for ten minutes and exits.
    const std::string kivo = f.dir.Write("kivo", "#!/bin/sh\n"
                                                 "head -c 50000000 /dev/zero | tr '\\0' x\n"
                                                 "sleep 600 &\n"
                                                 "echo $! > helper.pid\n");
    fs::permissions(kivo, fs::perms::owner_all);
    CLauncherDlg& dlg = f.Build();
    QVERIFY(SelectGame(dlg, "sfex"));
    static_cast<QAbstractButton*>(GetDlgItem(&dlg, IDC_SHOW_OUTPUT))->click();
    ProcessRunner* recording = SetProcessRunner(nullptr); // the real runner

    bool shown = false, hidden = false;
    int rows = 0, widest = 0;
    QString first, last;
    QElapsedTimer clock;
    f.AnswerNextDialog([&](QDialog& d) {
        shown = true;
        hidden = !dlg.isVisible();
        auto* view = qobject_cast<COutputView*>(GetDlgItem(&d, IDC_OUTPUT_TEXT));
        if (!view)
            return int(QDialog::Accepted);
        d.show();
        QCoreApplication::processEvents(); // painted once
        rows = view->RowCount();
        for (int r = 0; r < rows; r += std::max(1, rows / 64))
            widest = std::max<int>(widest, view->RowText(r).size());
        first = view->RowText(0);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        last = view->RowText(rows - 2) + "\n" + view->RowText(rows - 1);
        return int(QDialog::Accepted);
    });
    const long before = PeakRssKiB(true);
    clock.start();
    QVERIFY(SendCommand(&dlg, IDC_RUN_NOW));
    const qint64 elapsed = clock.elapsed();
    const long grown = PeakRssKiB(false) - before;
    SetProcessRunner(recording);

    const std::string pidText = f.dir.Read("helper.pid").value_or("0");
    const pid_t helper = static_cast<pid_t>(std::stol(pidText));
    if (helper > 1)
        ::kill(helper, SIGKILL);
    QVERIFY(helper > 1);

    QVERIFY(shown);
    QVERIFY(hidden);
    QVERIFY(dlg.isVisible());
    // The cap's worth of the line in rows of at most kRowBytes, then the note that it was cut.
    const int lineRows = int(kMaxCapturedOutput / COutputView::kRowBytes);
    QCOMPARE(rows, lineRows + 2); // the note's row, and the empty row after its line end
    QCOMPARE(widest, COutputView::kRowBytes);
    QCOMPARE(first, QString(COutputView::kRowBytes, QLatin1Char('x')));
    QVERIFY2(last.startsWith(QStringLiteral("[KiVoGUI: the output was cut after 16777216 bytes")),
             qPrintable(last));
    // The capture, the window's copy of it and what is painted: a few times the cap, not the line.
#ifndef __SANITIZE_ADDRESS__ // the sanitizer's shadow and quarantine grow with every allocation
    QVERIFY2(grown < long(kMaxCapturedOutput / 1024) * 5, qPrintable(QString::number(grown)));
#endif
    qInfo("run of a 50 MB line to its output window and back: %lld ms, peak memory grew by %ld KiB",
          static_cast<long long>(elapsed), grown);
}

void OutputFlood::rowsSelectionAndLineEnds() {
    COutputView view;
    view.resize(400, 200);
    // CR LF, LF and a lone CR end lines; a long line is shown in rows of kRowBytes bytes whose
    // cut never splits a character; copying joins the rows of a line again.
    std::string text = "one\r\ntwo\nthree\rfour ";
    std::string longLine(COutputView::kRowBytes - 1, 'y');
    longLine += "\xED\x95\x9C"; // a three-byte character across the cut
    longLine += std::string(10, 'z');
    text += "\n" + longLine;
    view.SetText(text);
    QCOMPARE(view.RowCount(), 6);
    QCOMPARE(view.RowText(0), QStringLiteral("one"));
    QCOMPARE(view.RowText(2), QStringLiteral("three"));
    QCOMPARE(view.RowText(3), QStringLiteral("four "));
    QCOMPARE(view.RowText(4), QString(COutputView::kRowBytes - 1, QLatin1Char('y')));
    QCOMPARE(view.RowText(5), QString::fromUtf8("\xED\x95\x9C") + QString(10, QLatin1Char('z')));
    const QString plain = QString::fromUtf8("one\ntwo\nthree\nfour \n") + QString::fromUtf8(longLine.c_str());
    QCOMPARE(view.toPlainText(), plain);
    view.selectAll();
    view.copy();
    QCOMPARE(QApplication::clipboard()->text(), plain);

    // Keyboard selection: from the start of row 1 three characters to the right, then one row down.
    view.show();
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_Down);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(view.SelectedText(), QStringLiteral("two"));
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(view.SelectedText(), QStringLiteral("two\nthr"));
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("two\nthr"));
}

QTEST_MAIN(OutputFlood)
#include "OutputFlood.moc"
