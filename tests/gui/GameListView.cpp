// How the game list shows its rows: one text line per row whatever the texts hold, long texts
// cut before they reach the text layout, and the selected row kept in view across loads, sorts
// and filter changes.

#include "support/LauncherFixture.h"
#include "support/TestRows.h"
#include "ui/CtrlId.h"
#include "ui/GameListModel.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <string>

namespace {

CListCtrlEx* List(CLauncherDlg& dlg) {
    return static_cast<CListCtrlEx*>(GetDlgItem(&dlg, IDC_GAME_LIST));
}

void ClickHeader(CListCtrlEx* list, int column) {
    QHeaderView* h = list->header();
    const int x = h->sectionViewportPosition(column) + h->sectionSize(column) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
}

void ClickRow(CListCtrlEx* list, int row) {
    const QRect r = list->visualRect(list->Model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// The selected row lies wholly inside the view.
bool SelectedRowInView(CListCtrlEx* list) {
    const int row = list->GetSelectedRow();
    return row >= 0 && list->viewport()->rect().contains(list->visualRect(list->Model()->index(row, 0)));
}

// The height of a row of a list whose texts are all one line, drawn with the same font.
int OneLineRowHeight(const QFont& font) {
    CListCtrlEx plain;
    plain.setFont(font);
    plain.resize(600, 200);
    plain.SetRows({TestRow(1, "a", "a"), TestRow(2, "b", "b")});
    plain.show();
    return plain.visualRect(plain.Model()->index(1, 1)).height();
}

// `count` games "game000".."gameNNN" with titles "Title 000".., none with ROM information.
void WriteManyGames(LauncherFixture& f, int count) {
    for (int i = 0; i < count; ++i) {
        char set[16], title[16];
        std::snprintf(set, sizeof set, "game%03d", i);
        std::snprintf(title, sizeof title, "Title %03d", i);
        f.WriteDat(set, i + 1, title);
    }
}

} // namespace

class GameListView : public QObject {
    Q_OBJECT
private slots:
    void rowsAreOneLineHighWhateverTheTexts_data();
    void rowsAreOneLineHighWhateverTheTexts();
    void longTextsAreCutBeforeDrawing();
    void selectedRowStaysInView();
};

void GameListView::rowsAreOneLineHighWhateverTheTexts_data() {
    QTest::addColumn<int>("infoWidth");
    QTest::newRow("information column hidden") << 0;
    QTest::newRow("information column open") << 200;
}

void GameListView::rowsAreOneLineHighWhateverTheTexts() {
    QFETCH(int, infoWidth);
    LauncherFixture f;
    // The first game by title misses its three files: a three-line information text.
    f.dir.Write("dats/aqua.dat",
                "Name=aqua\r\nDescription=Aqua Quest\r\nGameNumber=2\r\n"
                "RomInfo=a.bin:00000001\r\nRomInfo=b.bin:00000002\r\nRomInfo=c.bin:00000003\r\n");
    f.WriteDat("bravo", 1, "Bravo");
    f.WriteDat("zulu", 3, "Zulu");
    f.WriteIni("[Version]\r\nIni version=1.5\r\n[Program Settings]\r\nColWidth 4=" +
               std::to_string(infoWidth) + "\r\n");
    CLauncherDlg& dlg = f.Build();
    CListCtrlEx* list = List(dlg);
    ClickHeader(list, 1);
    QCOMPARE(list->GetItemText(0, 2), std::string("aqua"));

    const int oneLine = OneLineRowHeight(list->font());
    for (int r = 0; r < list->GetItemCount(); ++r)
        for (int c = 0; c < kGameListColumnCount; ++c)
            QCOMPARE(list->visualRect(list->Model()->index(r, c)).height(), oneLine);

    // The information cell shows one line; its tooltip holds every line.
    const QModelIndex info = list->Model()->index(0, static_cast<int>(Column::Info));
    QCOMPARE(info.data().toString(), QStringLiteral("a.bin Not Found; b.bin Not Found; c.bin Not Found"));
    QCOMPARE(info.data(Qt::ToolTipRole).toString(),
             QStringLiteral("a.bin Not Found\nb.bin Not Found\nc.bin Not Found"));
}

void GameListView::longTextsAreCutBeforeDrawing() {
    LauncherFixture f;
    // A title of 2 MB with Korean letters, so the cut has to respect UTF-8 sequences.
    std::string title;
    while (title.size() < (2u << 20))
        title += "가나다 Long Title ";
    title += "end";
    f.WriteDat("long", 1, title);
    f.WriteDat("short", 2, "Short");
    CLauncherDlg& dlg = f.Build();
    CListCtrlEx* list = List(dlg);
    QCOMPARE(list->GetItemCount(), 2);
    const int row = list->GetItemText(0, 2) == "long" ? 0 : 1;
    const QString shown = list->Model()->index(row, 1).data().toString();
    QCOMPARE(shown.size(), kDisplayTextLimit + 1);
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(QString::fromStdString(title).startsWith(shown.chopped(1)));
    QVERIFY(!shown.contains(QChar::ReplacementCharacter));
    // The full text stays the row's own (the run, the context menu and the CLI read it).
    QCOMPARE(list->GetItemText(row, 1), title);
    // The long title sets no row height, and the list draws.
    QCOMPARE(list->visualRect(list->Model()->index(row, 1)).height(), OneLineRowHeight(list->font()));
    QVERIFY(!list->viewport()->grab().isNull());

    // The cut at the limit and the line breaks, on their own.
    struct Case {
        std::string text;
        QString shown;
    };
    const Case cases[] = {
        {"one\r\ntwo\nthree\n", "one; two; three"},
        {std::string(kDisplayTextLimit, 'x'), QString(kDisplayTextLimit, 'x')},
        {std::string(kDisplayTextLimit + 1, 'x'), QString(kDisplayTextLimit, 'x') + QChar(0x2026)},
    };
    for (const Case& c : cases)
        QCOMPARE(DisplayText(c.text), c.shown);
}

void GameListView::selectedRowStaysInView() {
    LauncherFixture f;
    WriteManyGames(f, 300);
    CLauncherDlg& dlg = f.Build();
    CListCtrlEx* list = List(dlg);
    QVERIFY(list->GetItemCount() >
            10 * (list->viewport()->height() / list->visualRect(list->Model()->index(0, 0)).height()));

    // Re-read with the fifth row selected: it stays where it stood, at the top of the list
    // and further down.
    for (int row : {4, 152}) {
        list->scrollTo(list->Model()->index(row - 2, 0), QAbstractItemView::PositionAtTop);
        ClickRow(list, row);
        const std::string set = dlg.SelectedSetName();
        const int top = list->visualRect(list->Model()->index(row, 0)).top();
        QVERIFY(SendCommand(&dlg, IDC_REREAD_ROMS));
        f.WaitForLoad();
        QCOMPARE(dlg.SelectedSetName(), set);
        QVERIFY(SelectedRowInView(list));
        QCOMPARE(list->visualRect(list->Model()->index(list->GetSelectedRow(), 0)).top(), top);
    }
    list->scrollToTop();
    ClickRow(list, 4);

    // A sort that sends it to the far end of the list.
    ClickHeader(list, 1);
    ClickHeader(list, 1); // descending: game004 is near the end
    QCOMPARE(dlg.SelectedSetName(), std::string("game004"));
    QVERIFY(list->GetSelectedRow() > 250);
    QVERIFY(SelectedRowInView(list));

    // Scrolled away from it, then a re-read: it comes back into view.
    list->scrollToTop();
    QVERIFY(!SelectedRowInView(list));
    QVERIFY(SendCommand(&dlg, IDC_REREAD_ROMS));
    f.WaitForLoad();
    QVERIFY(SelectedRowInView(list));

    // A filter that keeps it but removes the rows before it.
    list->scrollToTop();
    auto* box = static_cast<QLineEdit*>(GetDlgItem(&dlg, IDC_GAME_FILTER));
    box->setText(QStringLiteral("title 00"));
    QCOMPARE(dlg.SelectedSetName(), std::string("game004"));
    QVERIFY(SelectedRowInView(list));
    box->clear();
    QVERIFY(SelectedRowInView(list));
}

QTEST_MAIN(GameListView)
#include "GameListView.moc"
