/*
 * A single-selection tree view used as a flat table over a GameListModel, drawing cells through
 * GameListDelegate, with ListHeader as its header. Its methods wrap the model by row and column,
 * and rows always mean shown rows after the filter. Sorting and filtering first record where the
 * selected row sits in the viewport (SelectedRowOffset), then scroll so it sits there again
 * (ShowSelectedRow). Type-ahead search is reimplemented over folded titles. Mouse and context-menu
 * events leave as the Clicked, DoubleClicked and RightClicked signals.
 */
#include "ui/ListCtrlEx.h"

#include "ui/GameListDelegate.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>

#include <cstdlib>

namespace {

// The header: draws the sort mark to the right of the sort column's text, and lets a column of
// width 0 be dragged open from the divider it shares with the column before it.
class ListHeader : public QHeaderView {
public:
    explicit ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    // 0 draws no mark; otherwise the column number plus one, positive for ascending and negative
    // for descending.
    void SetMark(int mark) {
        mark_ = mark;
        viewport()->update();
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        if (mark_ == 0 || std::abs(mark_) - 1 != logicalIndex || rect.width() <= 0)
            return;
        const QString text =
            model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
        // The triangle starts two margins after the caption's text, e.g. left edge 100, margin 4
        // and text 60 px wide give x = 100 + 4 + 60 + 8 = 172.
        int x = rect.left() + margin + fontMetrics().horizontalAdvance(text) + 2 * margin;
        // Pulled left so the 9-pixel triangle ends a margin before the right edge. When that puts
        // it left of the first margin, the column is too narrow and nothing is drawn.
        x = std::min(x, rect.right() - margin - 9);
        if (x < rect.left() + margin)
            return;
        const int y = rect.center().y() - 2;
        QPolygon tri;
        if (mark_ > 0) // ascending: upward triangle, 9 x 5
            tri << QPoint(x, y + 4) << QPoint(x + 8, y + 4) << QPoint(x + 4, y);
        else
            tri << QPoint(x, y) << QPoint(x + 8, y) << QPoint(x + 4, y + 4);
        painter->save();
        // The style may leave an empty clip region behind after drawing the section.
        painter->setClipRect(rect);
        // Grey text: halfway between the header's text and its face.
        const QColor ink = palette().color(QPalette::ButtonText);
        const QColor face = palette().color(QPalette::Button);
        const QColor grey((ink.red() + face.red()) / 2, (ink.green() + face.green()) / 2,
                          (ink.blue() + face.blue()) / 2);
        painter->setPen(grey);
        painter->setBrush(grey);
        painter->drawPolygon(tri);
        painter->restore();
    }

    // A press on a divider that hides zero-width columns is handled here: dragging right opens
    // the first hidden column, dragging left narrows the column before the divider.
    void mousePressEvent(QMouseEvent* e) override {
        const int x = e->position().toPoint().x();
        zeroSection_ = e->button() == Qt::LeftButton ? ZeroWidthAfterDivider(x) : -1;
        if (zeroSection_ < 0) {
            QHeaderView::mousePressEvent(e);
            return;
        }
        pressX_ = x;
        leftSection_ = -1;
        // Finds the nearest column to the left, in visual order, that is neither hidden nor zero
        // wide.
        for (int v = visualIndex(zeroSection_) - 1; v >= 0 && leftSection_ < 0; --v)
            if (!isSectionHidden(logicalIndex(v)) && sectionSize(logicalIndex(v)) > 0)
                leftSection_ = logicalIndex(v);
        leftWidth_ = leftSection_ >= 0 ? sectionSize(leftSection_) : 0;
        e->accept();
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        if (zeroSection_ < 0 || !(e->buttons() & Qt::LeftButton)) {
            QHeaderView::mouseMoveEvent(e);
            return;
        }
        // dx is measured from the press. Dragging right widens the zero-width column to dx.
        // Dragging left keeps it at 0 and narrows the left column from its width at the press,
        // never below 0, e.g. 80 wide dragged by -30 becomes 50.
        const int dx = e->position().toPoint().x() - pressX_;
        resizeSection(zeroSection_, std::max(0, dx));
        if (leftSection_ >= 0)
            resizeSection(leftSection_, std::max(0, leftWidth_ + std::min(0, dx)));
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (zeroSection_ >= 0) {
            // Ends the drag without passing the release to the base class, which never saw the
            // press.
            zeroSection_ = -1;
            e->accept();
            return;
        }
        QHeaderView::mouseReleaseEvent(e);
    }

private:
    // The first zero-width column whose left edge lies on the divider at `x`, or -1.
    int ZeroWidthAfterDivider(int x) const {
        const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
        // Starts at visual index 1, since the first column has no divider before it.
        for (int v = 1; v < count(); ++v) {
            const int logical = logicalIndex(v);
            if (isSectionHidden(logical) || sectionSize(logical) != 0)
                continue;
            const int edge = sectionViewportPosition(logical);
            // A hit is a press within the style's grip margin on either side of the column's left
            // edge.
            if (std::abs(x - edge) <= grip)
                return logical;
        }
        return -1;
    }

    int mark_ = 0;
    int zeroSection_ = -1; // the zero-width column a divider drag may open
    int leftSection_ = -1; // the column before that divider
    int leftWidth_ = 0;
    int pressX_ = 0;
};

ListHeader* HeaderOf(const CListCtrlEx* list) {
    return static_cast<ListHeader*>(list->header());
}

} // namespace

CListCtrlEx::CListCtrlEx(QWidget* parent)
    : QTreeView(parent), model_(new GameListModel(this)), delegate_(new GameListDelegate(this)) {
    setHeader(new ListHeader(this));
    setModel(model_);
    setItemDelegate(delegate_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    // The view's own sorting stays off; header clicks are passed on as ColumnClicked, and
    // reordering happens in SortColumn through the model.
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    setWordWrap(false);

    QHeaderView* h = header();
    h->setStretchLastSection(false);
    h->setSectionsClickable(true);
    // The built-in indicator stays hidden, because ListHeader draws its own mark, set through
    // SetHeaderMark.
    h->setSortIndicatorShown(false);
    h->setSectionsMovable(false);
    // A minimum of 0 lets a column shrink to nothing, which ListHeader can then drag open again.
    h->setMinimumSectionSize(0);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->setSectionResizeMode(QHeaderView::Interactive);
    connect(h, &QHeaderView::sectionClicked, this, &CListCtrlEx::ColumnClicked);

    // The selection stays visible while the list does not have the focus.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit ItemChanged(); });
}

int CListCtrlEx::GetColumnCount() const {
    return header()->count();
}

void CListCtrlEx::SetColumnWidth(int column, int width) {
    if (column >= 0 && column < GetColumnCount())
        header()->resizeSection(column, std::max(0, width));
}

int CListCtrlEx::GetColumnWidth(int column) const {
    if (column < 0 || column >= GetColumnCount())
        return 0;
    return header()->sectionSize(column);
}

void CListCtrlEx::SetImageList(QList<QIcon> images) {
    delegate_->SetImageList(std::move(images));
    viewport()->update();
}

void CListCtrlEx::SetRows(std::vector<GameRow> rows) {
    model_->SetRows(std::move(rows));
}

void CListCtrlEx::DeleteAllItems() {
    model_->Clear();
}

int CListCtrlEx::GetItemCount() const {
    return model_->rowCount();
}

std::string CListCtrlEx::GetItemText(int row, int column) const {
    return model_->CellText(row, column);
}

int CListCtrlEx::GetSelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    // -1 when nothing is selected; with single selection there is at most one row.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CListCtrlEx::SelectRow(int row) {
    // Any row out of range, -1 included, clears the selection instead.
    if (row < 0 || row >= GetItemCount()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex idx = model_->index(row, 0);
    // Moves the current index and selects the whole row in one step, which emits ItemChanged
    // through selectionChanged.
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CListCtrlEx::EnsureVisible(int row) {
    if (row >= 0 && row < GetItemCount())
        scrollTo(model_->index(row, 0));
}

int CListCtrlEx::SelectedRowOffset() const {
    const int row = GetSelectedRow();
    if (row < 0)
        return -1;
    const QRect r = visualRect(model_->index(row, 0));
    // -1 also when the row lies outside the viewport, so ShowSelectedRow centres it instead of
    // keeping an offset.
    if (!r.isValid() || r.bottom() < 0 || r.top() >= viewport()->height())
        return -1;
    return r.top();
}

void CListCtrlEx::ShowSelectedRow(int offset) {
    const int row = GetSelectedRow();
    if (row < 0)
        return;
    const QModelIndex idx = model_->index(row, 0);
    if (offset < 0) {
        scrollTo(idx, QAbstractItemView::PositionAtCenter);
        return;
    }
    // Puts the row at the top, then moves the bar back up by the old offset. In per-item mode the
    // bar counts rows, so pixels are divided by the row height, e.g. 40 px at 18 px rows moves
    // back 2 rows.
    scrollTo(idx, QAbstractItemView::PositionAtTop);
    QScrollBar* bar = verticalScrollBar();
    if (verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
        const int h = std::max(1, rowHeight(idx));
        bar->setValue(bar->value() - offset / h);
    } else {
        bar->setValue(bar->value() - offset);
    }
    // A final EnsureVisible brings the row back into view if that scrolling left it partly
    // outside.
    scrollTo(idx, QAbstractItemView::EnsureVisible);
}

void CListCtrlEx::SetFilter(const QString& text) {
    // Measured before filtering, while the old rows are still shown; scrolling only follows when
    // the filter actually changed.
    const int offset = SelectedRowOffset();
    if (model_->SetFilter(text))
        ShowSelectedRow(offset);
}

void CListCtrlEx::keyboardSearch(const QString& search) {
    // An empty search or an empty list drops the typed buffer and selects nothing.
    if (search.isEmpty() || model_->rowCount() == 0) {
        typed_.clear();
        return;
    }
    // A new search starts when no key was timed yet, the platform's keyboard interval has passed,
    // or nothing is buffered.
    const bool fresh =
        !typedAt_.isValid() || typedAt_.elapsed() > QApplication::keyboardInputInterval() || typed_.isEmpty();
    typedAt_.restart();
    typed_ = fresh ? search : typed_ + search;
    // The same letter again and again steps through the titles starting with it; more letters
    // narrow the search from the row already found.
    QString needle = typed_;
    // Repeated needs at least two characters, all the same, e.g. "aaa" searches "a" and moves to
    // the next matching title.
    bool repeated = needle.size() > 1;
    for (QChar c : needle)
        repeated = repeated && c == needle.front();
    if (repeated)
        needle = needle.left(1);
    const QString folded = FoldForSearch(needle);
    const int n = model_->rowCount();
    const int current = std::max(0, GetSelectedRow());
    // A fresh or repeated search begins after the selected row, so the same title is not found
    // again. A narrowing search begins at the selected row, so it stays there while it still
    // matches. With nothing selected, the search starts at row 0.
    const int start = (fresh || repeated) && GetSelectedRow() >= 0 ? current + 1 : current;
    for (int i = 0; i < n; ++i) {
        // Wraps around so each shown row is checked once. When none matches, the selection stays
        // as it was.
        const int row = (start + i) % n;
        if (model_->TitleStartsWith(row, folded)) {
            SelectRow(row);
            scrollTo(model_->index(row, 0));
            return;
        }
    }
}

void CListCtrlEx::SetSortColumn(int column) {
    sortColumn_ = column;
    delegate_->SetSortColumn(column);
    viewport()->update();
}

void CListCtrlEx::SortColumn(int column, bool ascending) {
    if (column < 0 || column >= GetColumnCount())
        return;
    sortAscending_ = ascending;
    SetSortColumn(column);
    // Read after the column changes but before reordering; the model carries the selection to the
    // row's new place.
    const int offset = SelectedRowOffset();
    model_->Sort(column, ascending);
    ShowSelectedRow(offset);
}

void CListCtrlEx::SetHeaderMark(int mark) {
    headerMark_ = mark;
    HeaderOf(this)->SetMark(mark);
}

void CListCtrlEx::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit Clicked();
}

void CListCtrlEx::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeView::mouseDoubleClickEvent(event);
    // Signalled only when the double click lands on a row, not on empty space below the rows.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit DoubleClicked();
}

void CListCtrlEx::contextMenuEvent(QContextMenuEvent* event) {
    // Accepted here and only reported with its screen position; the view opens no menu itself.
    event->accept();
    emit RightClicked(event->globalPos());
}
