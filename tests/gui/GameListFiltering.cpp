// The filter box above the game list and the list's type-ahead: Korean and case-insensitive
// matches over titles and set names, typed or composed, together with "show available"; the
// selection kept or dropped; Ctrl+F and Escape (which no longer ends the program); nothing of
// it kept across a restart; type-ahead on the title column.

#include "launch/gui/GameConfigPane.h"
#include "mainwnd/gui/GameList.h"
#include "mainwnd/gui/GameListFilter.h"
#include "support/LauncherFixture.h"
#include "support/Waits.h"
#include "support/ZipWriter.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

namespace {

// The set name of the game whose configuration the window shows.
std::string ShownGame(CLauncherDlg& dlg) {
    return dlg.GameListLogic()->ShownGame().value_or("<none>");
}

CListCtrlEx* List(CLauncherDlg& dlg) {
    return static_cast<CListCtrlEx*>(GetDlgItem(&dlg, IDC_GAME_LIST));
}

QLineEdit* FilterBox(CLauncherDlg& dlg) {
    return qobject_cast<QLineEdit*>(GetDlgItem(&dlg, IDC_GAME_FILTER));
}

QStringList Sets(CLauncherDlg& dlg) {
    QStringList out;
    for (int r = 0; r < List(dlg)->GetItemCount(); ++r)
        out << QString::fromStdString(List(dlg)->GetItemText(r, 2));
    return out;
}

int RowOf(CLauncherDlg& dlg, const std::string& set) {
    for (int r = 0; r < List(dlg)->GetItemCount(); ++r)
        if (List(dlg)->GetItemText(r, 2) == set)
            return r;
    return -1;
}

void ClickRow(CLauncherDlg& dlg, int row) {
    CListCtrlEx* list = List(dlg);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->Model()->index(row, 1)).center());
}

// Key presses for each character of `text`; the letters beyond ASCII come as a keyboard layout
// gives them, with their text and no key code of their own.
void Type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

struct Game {
    int number;
    const char* title;
    const char* set;
    bool available;
};

// Sorted by number (the default sort), the rows come in this order.
const Game kGames[] = {
    {1, "스트리트 파이터 EX", "sfex", true}, {2, "Street Fighter Zero", "sfz", false},
    {3, "철권 3", "tekken3", true},          {4, "Star Gladiator", "stargld", true},
    {5, "Rival Schools", "rvschool", false},
};

void WriteGames(LauncherFixture& f) {
    for (const Game& g : kGames) {
        const std::string set = g.set;
        f.dir.Write("dats/" + set + ".dat", "Name=" + set + "\r\nDescription=" + g.title +
                                                "\r\nGameNumber=" + std::to_string(g.number) +
                                                "\r\nRomInfo=" + set + ".bin:" + "00000000\r\n");
        if (g.available) {
            ZipWriter zip;
            zip.Add(set + ".bin", "");
            zip.WriteTo(f.dir / ("roms/" + set + ".zip"));
        }
    }
}

} // namespace

class GameListFiltering : public QObject {
    Q_OBJECT
private slots:
    void typedTextFindsTitlesAndSetNames_data();
    void typedTextFindsTitlesAndSetNames();
    void composedKoreanInputFilters();
    void selectionKeptOrDropped();
    void findKeyAndEscape();
    void nothingKeptAcrossARestart();
    void typeAheadSearchesTitles();
};

void GameListFiltering::typedTextFindsTitlesAndSetNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("availableOnly");
    QTest::addColumn<QStringList>("sets");
    const QStringList all = {"sfex", "sfz", "tekken3", "stargld", "rvschool"};
    QTest::newRow("nothing typed") << "" << false << all;
    QTest::newRow("Korean in a title") << "파이터" << false << QStringList{"sfex"};
    QTest::newRow("Korean, decomposed jamo")
        << QString::fromUtf8("파이터").normalized(QString::NormalizationForm_D) << false
        << QStringList{"sfex"};
    QTest::newRow("letter case ignored") << "STREET" << false << QStringList{"sfz"};
    QTest::newRow("title or set name") << "st" << false << QStringList{"sfz", "stargld"};
    QTest::newRow("set name only") << "sf" << false << QStringList{"sfex", "sfz"};
    QTest::newRow("no match") << "zzz" << false << QStringList{};
    QTest::newRow("with show available") << "s" << true << QStringList{"sfex", "stargld"};
    QTest::newRow("show available, Korean") << "철권" << true << QStringList{"tekken3"};
}

void GameListFiltering::typedTextFindsTitlesAndSetNames() {
    QFETCH(QString, typed);
    QFETCH(bool, availableOnly);
    QFETCH(QStringList, sets);
    LauncherFixture f;
    WriteGames(f);
    if (availableOnly)
        f.WriteIni("[Version]\r\nIni version=1.5\r\n[Program Settings]\r\nShow Available=1\r\n");
    CLauncherDlg& dlg = f.Build();
    QLineEdit* box = FilterBox(dlg);
    QVERIFY(box);
    Type(box, typed);
    QCOMPARE(box->text(), typed);
    QCOMPARE(Sets(dlg), sets);
    // The filter holds across a re-read.
    QVERIFY(SendCommand(&dlg, IDC_REREAD_ROMS));
    f.WaitForLoad();
    QCOMPARE(Sets(dlg), sets);
}

void GameListFiltering::composedKoreanInputFilters() {
    LauncherFixture f;
    WriteGames(f);
    CLauncherDlg& dlg = f.Build();
    QLineEdit* box = FilterBox(dlg);
    box->setFocus();
    // What an input method hands over: a pre-edit syllable, then the committed word.
    QInputMethodEvent preedit(QString::fromUtf8("처"), {});
    QApplication::sendEvent(box, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("철권"));
    QApplication::sendEvent(box, &commit);
    QCOMPARE(Sets(dlg), QStringList{"tekken3"});
}

void GameListFiltering::selectionKeptOrDropped() {
    LauncherFixture f;
    WriteGames(f);
    CLauncherDlg& dlg = f.Build();
    std::vector<std::string> saved;
    QObject::connect(dlg.GameListLogic(), &CGameList::SaveRequested, dlg.GameListLogic(),
                     [&](const std::string& n) { saved.push_back(n); });
    ClickRow(dlg, RowOf(dlg, "stargld"));
    QLineEdit* box = FilterBox(dlg);

    // Still shown: still selected, and the loaded game follows its row.
    box->setText(QStringLiteral("star"));
    QCOMPARE(dlg.SelectedSetName(), std::string("stargld"));
    QCOMPARE(ShownGame(dlg), dlg.SelectedSetName());

    // Filtered out: nothing is selected; the game's changes still go under its own name.
    box->setText(QString::fromUtf8("철권"));
    QCOMPARE(List(dlg)->GetSelectedRow(), -1);
    dlg.ConfigPane()->SetMarkedChanged(true);
    f.messages.answers.push_back(MsgAnswer::Yes);
    ClickRow(dlg, 0);
    QCOMPARE(f.messages.Texts(), std::vector<std::string>({"Save settings"}));
    QCOMPARE(saved, std::vector<std::string>({"stargld"}));
    QCOMPARE(dlg.SelectedSetName(), std::string("tekken3"));

    // Cleared: every row back, the selection where it was.
    box->clear();
    QCOMPARE(Sets(dlg).size(), 5);
    QCOMPARE(dlg.SelectedSetName(), std::string("tekken3"));
    QCOMPARE(ShownGame(dlg), dlg.SelectedSetName());
}

void GameListFiltering::findKeyAndEscape() {
    LauncherFixture f;
    WriteGames(f);
    CLauncherDlg& dlg = f.Build();
    QApplication::setActiveWindow(&dlg);
    QLineEdit* box = FilterBox(dlg);
    QVERIFY(!box->accessibleName().isEmpty());
    List(dlg)->setFocus();
    QTest::keyClick(List(dlg), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), kWaitMs);
    QTest::keyClicks(box, QStringLiteral("sf"));
    QCOMPARE(Sets(dlg).size(), 2);

    // Escape in the box, then in the list: the filter goes, the window stays.
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(box->text().isEmpty());
    QCOMPARE(Sets(dlg).size(), 5);
    box->setText(QStringLiteral("sf"));
    QTest::keyClick(List(dlg), Qt::Key_Escape);
    QVERIFY(box->text().isEmpty());
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(dlg.isVisible());

    // File > Exit still ends it.
    QVERIFY(SendCommand(&dlg, ID_FILE_EXIT));
    QVERIFY(!dlg.isVisible());
}

void GameListFiltering::nothingKeptAcrossARestart() {
    LauncherFixture f;
    WriteGames(f);
    {
        CLauncherDlg& dlg = f.Build();
        QTest::keyClicks(FilterBox(dlg), QStringLiteral("sf"));
        f.CloseWindow();
        f.Destroy();
    }
    QCOMPARE(f.IniValue("Program Settings", "Filter"), std::string("<missing>"));
    CLauncherDlg& again = f.Build();
    QVERIFY(FilterBox(again)->text().isEmpty());
    QCOMPARE(Sets(again).size(), 5);
}

void GameListFiltering::typeAheadSearchesTitles() {
    LauncherFixture f;
    WriteGames(f);
    CLauncherDlg& dlg = f.Build();
    CListCtrlEx* list = List(dlg);
    QApplication::setKeyboardInputInterval(100000); // the letters below belong together...
    ClickRow(dlg, 0);
    list->setFocus();
    QTest::keyClicks(list, QStringLiteral("st"));
    QCOMPARE(dlg.SelectedSetName(), std::string("sfz")); // "Street ..." after row 0
    QTest::keyClicks(list, QStringLiteral("a"));         // "sta": on to "Star Gladiator"
    QCOMPARE(dlg.SelectedSetName(), std::string("stargld"));
    QApplication::setKeyboardInputInterval(0); // ...and each of these starts afresh
    QTest::qWait(5);
    Type(list, QString::fromUtf8("철"));
    QCOMPARE(dlg.SelectedSetName(), std::string("tekken3"));
    QTest::qWait(5);
    QTest::keyClicks(list, QStringLiteral("s")); // the next title with S after it
    QCOMPARE(dlg.SelectedSetName(), std::string("stargld"));
    // The number column is not searched: no title starts with "5".
    QTest::qWait(5);
    QTest::keyClicks(list, QStringLiteral("5"));
    QCOMPARE(dlg.SelectedSetName(), std::string("stargld"));
    QApplication::setKeyboardInputInterval(400);
}

QTEST_MAIN(GameListFiltering)
#include "GameListFiltering.moc"
