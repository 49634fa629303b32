// The list control on its own: the sort-column tint, zero-width columns dragged open from the
// header, one model reset per rebuild, out-of-range sorts, and the always-visible selection.

#include "catalogue/GameRows.h"
#include "support/TestRows.h"
#include "support/Waits.h"
#include "ui/GameListDelegate.h"
#include "ui/GameListModel.h"
#include "ui/ListCtrlEx.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

class GameListControl : public QObject {
    Q_OBJECT
private slots:
    void sortColumnTint_data();
    void sortColumnTint();
    void zeroWidthColumnsDragOpen();
    void headerMarkPointsTheSortDirection();
    void rebuildIsOneReset();
    void sortOutsideTheColumnsDoesNothing();
    void selectionStaysVisibleWithoutFocus();
};

// Each row pairs a background with the tint the sort column is expected to get. In the rows where
// every channel is above 240, each channel drops by 8, so 255 becomes 247. Otherwise each channel
// is scaled by 11/10, truncated and capped at 255: 9 stays 9, 10 becomes 11, and 232 caps at 255.
void GameListControl::sortColumnTint_data() {
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("tint");
    QTest::newRow("white is darkened") << QColor(255, 255, 255) << QColor(247, 247, 247);
    QTest::newRow("all above 240") << QColor(241, 250, 255) << QColor(233, 242, 247);
    // A channel of exactly 240 fails the "above 240" test, so this near-white colour takes the
    // lightening branch and saturates to white.
    QTest::newRow("one at 240 lightens") << QColor(240, 250, 255) << QColor(255, 255, 255);
    QTest::newRow("mixed") << QColor(200, 100, 232) << QColor(220, 110, 255);
    QTest::newRow("dark") << QColor(0, 9, 10) << QColor(0, 9, 11);
}

void GameListControl::sortColumnTint() {
    QFETCH(QColor, background);
    QFETCH(QColor, tint);
    QCOMPARE(SortColumnTint(background), tint);
}

void GameListControl::zeroWidthColumnsDragOpen() {
    CListCtrlEx list;
    list.resize(800, 300);
    // Columns 4 and 5 start hidden at zero width, so they sit at the right edge of column 3 and
    // have no visible section of their own.
    const int widths[] = {20, 287, 91, 113, 0, 0};
    for (int c = 0; c < 6; ++c)
        list.SetColumnWidth(c, widths[c]);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list, kWaitMs));
    QHeaderView* h = list.header();
    // This x is the right edge of column 3, which is also the left and right edge of the
    // zero-width column 4. A drag from here must open column 4 rather than widen column 3.
    const int divider = h->sectionViewportPosition(3) + h->sectionSize(3);
    const int y = h->height() / 2;

    // To the right: column 4 opens, column 3 keeps its width.
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(divider, y));
    QTest::mouseMove(h->viewport(), QPoint(divider + 60, y));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(divider + 60, y));
    QCOMPARE(list.GetColumnWidth(4), 60);
    QCOMPARE(list.GetColumnWidth(3), 113);
    QCOMPARE(list.GetColumnWidth(5), 0);

    // Column 5 opens from the end of column 4 the same way.
    const int end4 = divider + 60;
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(end4, y));
    QTest::mouseMove(h->viewport(), QPoint(end4 + 30, y));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(end4 + 30, y));
    QCOMPARE(list.GetColumnWidth(5), 30);
    QCOMPARE(list.GetColumnWidth(4), 60);
}

namespace {

// The rows of the mark drawn in a header section: for each pixel row of the section, the length
// of the longest run of the mark's grey.
std::vector<int> MarkRuns(QHeaderView* h, int section) {
    const QImage im = h->grab().toImage();
    const QColor ink = h->palette().color(QPalette::ButtonText);
    const QColor face = h->palette().color(QPalette::Button);
    // The mark is expected to be drawn in the exact midpoint of text and button colours. Only
    // pixels of that colour count, so header text and borders never add to a run.
    const QRgb grey =
        qRgb((ink.red() + face.red()) / 2, (ink.green() + face.green()) / 2, (ink.blue() + face.blue()) / 2);
    std::vector<int> runs;
    const int left = h->sectionViewportPosition(section);
    for (int y = 0; y < im.height(); ++y) {
        int best = 0, run = 0;
        for (int x = left; x < left + h->sectionSize(section) && x < im.width(); ++x) {
            // Alpha is masked off, so only the RGB channels must match.
            run = (im.pixel(x, y) & 0xffffff) == (grey & 0xffffff) ? run + 1 : 0;
            best = std::max(best, run);
        }
        // Pixel rows without any mark pixel are dropped, so the vector lists only the mark's rows
        // from top to bottom.
        if (best > 0)
            runs.push_back(best);
    }
    return runs;
}

} // namespace

void GameListControl::headerMarkPointsTheSortDirection() {
    CListCtrlEx list;
    list.resize(700, 200);
    list.SetColumnWidth(1, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list, kWaitMs));
    // The sign gives the direction and the magnitude is the column plus one, so column 0 can still
    // carry a direction (1 or -1).
    list.SetHeaderMark(-2); // column 1, descending: a downward triangle
    // Runs narrowing from 9 to 1 down the section mean the widest edge is on top. The other
    // section must show no mark at all.
    QCOMPARE(MarkRuns(list.header(), 1), std::vector<int>({9, 7, 5, 3, 1}));
    QVERIFY(MarkRuns(list.header(), 2).empty());
    list.SetHeaderMark(3); // column 2, ascending: upward
    QCOMPARE(MarkRuns(list.header(), 2), std::vector<int>({1, 3, 5, 7, 9}));
    QVERIFY(MarkRuns(list.header(), 1).empty());
}

// Filling 1000 rows must raise a single modelReset and no rowsInserted, so views rebuild once
// rather than once per row.
void GameListControl::rebuildIsOneReset() {
    CListCtrlEx list;
    QSignalSpy resets(list.Model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(list.Model(), &QAbstractItemModel::rowsInserted);
    std::vector<GameRow> rows;
    for (int i = 0; i < 1000; ++i)
        rows.push_back(TestRow(i + 1, "t", ("s" + std::to_string(i)).c_str()));
    list.SetRows(std::move(rows));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(inserts.count(), 0);
    QCOMPARE(list.GetItemCount(), 1000);
    // Row 6 holds game number 7, which is padded to two characters as " 7".
    QCOMPARE(list.GetItemText(6, 0), std::string(" 7"));
    // A row far past the end gives an empty string rather than failing.
    QCOMPARE(list.GetItemText(5000, 0), std::string());
}

void GameListControl::sortOutsideTheColumnsDoesNothing() {
    CListCtrlEx list;
    list.SetRows({TestRow(2, "b", "b"), TestRow(1, "a", "a")});
    list.SelectRow(0);
    QSignalSpy layouts(list.Model(), &QAbstractItemModel::layoutChanged);
    // -1 is below the six columns, and 6 and 9 are at or beyond the count. None of them may
    // reorder the rows or emit layoutChanged.
    for (int column : {-1, 6, 9})
        list.SortColumn(column, true);
    QCOMPARE(layouts.count(), 0);
    QCOMPARE(list.GetItemText(0, 2), std::string("b"));
    list.SortColumn(2, true);
    QCOMPARE(list.GetItemText(0, 2), std::string("a"));
    QCOMPARE(list.GetSelectedRow(), 1); // "b" went down with its selection
}

void GameListControl::selectionStaysVisibleWithoutFocus() {
    CListCtrlEx list;
    const QPalette p = list.palette();
    // The inactive highlight equals the active one, so the selected row stays marked after focus
    // leaves the list.
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Highlight),
             p.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(list.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list.selectionBehavior(), QAbstractItemView::SelectRows);
    QStringList headers;
    for (int c = 0; c < list.GetColumnCount(); ++c)
        headers << list.Model()->headerData(c, Qt::Horizontal).toString();
    // The header texts fix the six columns that every other test indexes by number.
    QCOMPARE(headers, QStringList({"#", "게임 설명", "롬 셋", "롬 상태", "롬 정보", "System"}));
}

QTEST_MAIN(GameListControl)
#include "GameListControl.moc"
