// The window's ROM contents check: File > "ROM 내용 검사" runs on the list's worker and shows a
// report of exactly the damaged games and files, saved as verify_df.txt; the context menu checks
// one game without saving; Stop ends a run at once and leaves the earlier report as it was.

#include "mainwnd/gui/VerifyCommands.h"
#include "catalogue/gui/VerifyReportDlg.h"
#include "mainwnd/gui/GameContextMenu.h"
#include "mainwnd/gui/GameList.h"
#include "support/LauncherFixture.h"
#include "support/ZipWriter.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

constexpr int kWaitMs = 60000;

std::string CrcHex(const std::string& data) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", Crc32(data));
    return buf;
}

// Games "good" and "bad", each with a deflated and a stored file; one byte of bad.b is flipped.
void WriteGames(LauncherFixture& f) {
    f.dir.Write("kcfg/defaultkivo.cfg", "--roms-directory=./roms\r\n");
    int number = 1;
    for (const std::string set : {"bad", "good"}) {
        const std::string a = set + std::string(4000, 'a');
        const std::string b = std::string(2000, 'b') + set;
        f.dir.Write("dats/" + set + ".dat", "Name=" + set + "\r\nDescription=Game " + set +
                                                "\r\nGameNumber=" + std::to_string(number++) +
                                                "\r\nSystem=ZN1\r\nRomInfo=" + set + ".a:" + CrcHex(a) +
                                                "\r\nRomInfo=" + set + ".b:" + CrcHex(b) + "\r\n");
        ZipWriter zip;
        zip.Add(set + ".a", a, {.deflate = true}).Add(set + ".b", b);
        std::string bytes = zip.Bytes();
        if (set == "bad")
            bytes[zip.DataOffset(1) + 7] ^= 1;
        f.dir.Write("roms/" + set + ".zip", bytes);
    }
}

struct Report {
    bool shown = false;
    QString text;
    QString summary;
};

std::function<int(QDialog&)> Capture(Report& report) {
    return [&report](QDialog& d) {
        auto* dlg = qobject_cast<CVerifyReportDlg*>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        report.shown = true;
        report.text = dlg->TextView()->toPlainText();
        report.summary = dlg->Summary()->text();
        return int(QDialog::Accepted);
    };
}

} // namespace

class VerifyCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void theReportListsExactlyTheDamagedSetAndFile();
    void stopEndsTheRunAtOnceAndSavesNothing();
};

void VerifyCommandsTest::theReportListsExactlyTheDamagedSetAndFile() {
    LauncherFixture f;
    WriteGames(f);
    CLauncherDlg& dlg = f.Build();
    Report all;
    f.AnswerNextDialog(Capture(all));
    QVERIFY(SendCommand(&dlg, ID_FILE_VERIFY_ROMS));
    QTRY_VERIFY_WITH_TIMEOUT(all.shown, kWaitMs);
    QVERIFY(f.unexpectedDialogs.isEmpty());
    // The damaged set and its one damaged file; nothing of the good set.
    QCOMPARE(all.text.count(QStringLiteral("bad")), 3); // set name, file name, archive path
    QVERIFY2(all.text.startsWith(QStringLiteral("bad\n  bad.b: ")), qPrintable(all.text));
    QVERIFY(!all.text.contains(QStringLiteral("good")));
    QVERIFY(!all.text.contains(QStringLiteral("bad.a")));
    QVERIFY2(
        all.summary.contains(QString::fromUtf8("게임 2개, 파일 4개: 정상 3, 없음 0, CRC 다름 0, 손상 1")),
        qPrintable(all.summary));
    const std::string saved = f.dir.Read("verify_df.txt").value_or("");
    QVERIFY2(saved.find("\r\nbad\r\nbad.b damaged: ") != std::string::npos, saved.c_str());
    QVERIFY(saved.find("\r\ngood\r\n") == std::string::npos && saved.find("good.") == std::string::npos);
    QVERIFY(f.messages.messages.empty());

    // The context menu checks the selected game alone and keeps the saved report.
    CListCtrlEx* list = static_cast<CListCtrlEx*>(GetDlgItem(&dlg, IDC_GAME_LIST));
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, 2) == "good")
            list->SelectRow(row);
    QCOMPARE(dlg.SelectedSetName(), std::string("good"));
    Report one;
    f.AnswerNextDialog(Capture(one));
    dlg.GameMenu()->Update();
    QVERIFY(SendCommand(&dlg, ID_CTX_VERIFY_GAME));
    QTRY_VERIFY_WITH_TIMEOUT(one.shown, kWaitMs);
    QCOMPARE(one.text, QString::fromUtf8("모든 파일이 정상입니다.\n"));
    QVERIFY2(one.summary.startsWith(QString::fromUtf8("게임 1개, 파일 2개: 정상 2,")),
             qPrintable(one.summary));
    QCOMPARE(f.dir.Read("verify_df.txt").value_or(""), saved);
}

void VerifyCommandsTest::stopEndsTheRunAtOnceAndSavesNothing() {
    LauncherFixture f;
    WriteGames(f);
    f.dir.Write("verify_df.txt", "an earlier report\r\n");
    CLauncherDlg& dlg = f.Build();
    // The real check, held after its first progress until the window asks it to stop.
    std::atomic<bool> holding{false};
    struct Holding : IVerifyProgress {
        IVerifyProgress& inner;
        std::atomic<bool>& holding;
        Holding(IVerifyProgress& i, std::atomic<bool>& h) : inner(i), holding(h) {}
        bool StopRequested() override { return inner.StopRequested(); }
        void Progress(size_t done, size_t total) override {
            inner.Progress(done, total);
            holding = true;
            while (!inner.StopRequested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    auto* commands = dlg.findChild<CVerifyCommands*>();
    QVERIFY(commands);
    commands->SetVerifier(
        [&](const std::string& dir, const std::vector<std::string>& sets, IVerifyProgress& p) {
            Holding h(p, holding);
            return VerifyRoms(dir, sets, h);
        });
    QVERIFY(SendCommand(&dlg, ID_FILE_VERIFY_ROMS));
    QTRY_VERIFY_WITH_TIMEOUT(holding.load(), kWaitMs);
    CGameList* logic = dlg.GameListLogic();
    QVERIFY(logic->IsLoading());
    QTRY_VERIFY(logic->ProgressLabel()->isVisible());
    QVERIFY2(logic->ProgressLabel()->text().startsWith(QString::fromUtf8("ROM 내용 검사 중…")),
             qPrintable(logic->ProgressLabel()->text()));
    QAbstractButton* stop = qobject_cast<QAbstractButton*>(GetDlgItem(&dlg, IDC_CATALOGUE_STOP));
    QVERIFY(stop && stop->isVisible() && stop->isEnabled());
    QVERIFY(!GetCommand(&dlg, ID_FILE_VERIFY_ROMS)->isEnabled());

    QTest::mouseClick(stop, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!logic->IsLoading(), kWaitMs);
    QVERIFY(!stop->isVisible());
    QVERIFY(!logic->ProgressLabel()->isVisible());
    QVERIFY(GetCommand(&dlg, ID_FILE_VERIFY_ROMS)->isEnabled());
    // No report shown, the earlier file as it was, no temporary file left.
    QVERIFY(f.unexpectedDialogs.isEmpty());
    QCOMPARE(f.dir.Read("verify_df.txt").value_or(""), std::string("an earlier report\r\n"));
    for (const auto& e : std::filesystem::directory_iterator(f.ProgramDir()))
        QVERIFY2(e.path().filename().string().find(".tmp") == std::string::npos, e.path().c_str());
    // The list is still the list.
    QCOMPARE(static_cast<CListCtrlEx*>(GetDlgItem(&dlg, IDC_GAME_LIST))->GetItemCount(), 2);
}

QTEST_MAIN(VerifyCommandsTest)
#include "VerifyCommands.moc"
