/*
 * Shows a byte string as rows without laying all of it out. BuildIndex walks the text once through
 * RowAt, counting the rows, noting the widest, and storing the start offset of every
 * kRowsPerMark-th row in marks_. RowByIndex then finds any row by starting at the nearest mark and
 * stepping forward with RowAt, and paintEvent, TextBetween and PosAt decode from UTF-8 only the
 * rows they touch. The selection is the pair anchor_ and cursor_ in row and UTF-16 column;
 * MoveCursor clamps a position, moves the cursor, and moves the anchor too unless the selection is
 * being extended.
 */
#include "launch/gui/OutputView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace {

constexpr int kMargin = 4;

// UTF-8 continuation bytes have the form 10xxxxxx; a cut must not fall before one, or a character
// would be split across two rows.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

COutputView::COutputView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // Indexing the empty text leaves rowCount_ at 1 and marks_ holding offset 0, so RowByIndex can
    // read marks_[0] before any SetText.
    BuildIndex();
}

void COutputView::SetText(std::string bytes) {
    // Row offsets are 32-bit, so the text is limited to what a uint32_t can address.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
        bytes.resize(std::numeric_limits<std::uint32_t>::max());
    text_ = std::move(bytes);
    // Positions from the old text may lie past the new rows, so both ends return to the start
    // before the index is rebuilt.
    anchor_ = cursor_ = Pos{};
    BuildIndex();
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

// The row that starts at `begin`: up to the next CR LF, LF or lone CR, or kRowBytes bytes cut at
// a character boundary.
COutputView::Row COutputView::RowAt(std::uint32_t begin) const {
    const std::uint32_t size = static_cast<std::uint32_t>(text_.size());
    // Example: for a 10000-byte line without breaks, the row at 0 has limit 4096 and scans bytes 0
    // to 4096. It finds no line end and is cut at 4096, or a little earlier if byte 4096 is a
    // continuation byte.
    const std::uint32_t limit = std::min<std::uint32_t>(size, begin + kRowBytes);
    const char* data = text_.data();
    Row r;
    r.begin = begin;
    // A line end right at the cut still ends this row, so no empty row follows a full one.
    const std::uint32_t scanEnd = limit < size ? limit + 1 : limit;
    for (std::uint32_t p = begin; p < scanEnd; ++p) {
        const char c = data[p];
        if (c == '\n' || c == '\r') {
            r.end = p;
            // A CR followed by LF consumes both bytes, so CR LF ends one line and leaves no empty
            // row between them.
            r.next = p + 1 + ((c == '\r' && p + 1 < size && data[p + 1] == '\n') ? 1 : 0);
            r.endsLine = true;
            r.last = false;
            return r;
        }
    }
    // Reaching the end without a line end makes this the last row. For "a\n" the second row starts
    // at 2 and comes out empty and last, so text ending in a line break gets a final empty row.
    if (limit == size) {
        r.end = r.next = size;
        return r;
    }
    std::uint32_t end = limit;
    // There are at most three backward steps, since a UTF-8 character has at most three
    // continuation bytes; end > begin + 1 keeps the row at least one byte long, so the walk always
    // advances.
    for (int back = 0; back < 3 && end > begin + 1 && IsContinuationByte(data[end]); ++back)
        --end;
    r.end = r.next = end;
    r.last = false;
    return r;
}

// Each mark is pushed before its row is read, so marks_[k] is the first byte of row k *
// kRowsPerMark.
void COutputView::BuildIndex() {
    marks_.clear();
    rowCount_ = 0;
    widestRow_ = 0;
    std::uint32_t at = 0;
    for (;;) {
        if (rowCount_ % kRowsPerMark == 0)
            marks_.push_back(at);
        const Row r = RowAt(at);
        ++rowCount_;
        // The width is counted in bytes and serves only as the bound for the horizontal scroll
        // range.
        widestRow_ = std::max(widestRow_, static_cast<int>(r.end - r.begin));
        if (r.last)
            break;
        at = r.next;
    }
    marks_.shrink_to_fit();
}

COutputView::Row COutputView::RowByIndex(int row) const {
    // Out-of-range rows are clamped to the first or last row. Example: row 130 starts from
    // marks_[2], which is row 128, and takes two RowAt steps.
    row = std::clamp(row, 0, rowCount_ - 1);
    Row r = RowAt(marks_[static_cast<size_t>(row / kRowsPerMark)]);
    for (int i = row % kRowsPerMark; i > 0; --i)
        r = RowAt(r.next);
    return r;
}

QString COutputView::RowText(int row) const {
    const Row r = RowByIndex(row);
    return QString::fromUtf8(text_.data() + r.begin, static_cast<qsizetype>(r.end - r.begin));
}

QString COutputView::toPlainText() const {
    // The end column is the last row's length in UTF-16 units, so the whole last row is included.
    return TextBetween(Pos{0, 0}, Pos{rowCount_ - 1, static_cast<int>(RowText(rowCount_ - 1).size())});
}

QString COutputView::TextBetween(Pos from, Pos to) const {
    if (to < from)
        std::swap(from, to);
    QString out;
    // The index is used once, for the first row; each later row follows from the previous row's
    // next offset, so a long range costs one scan per row.
    Row r = RowByIndex(from.row);
    for (int row = from.row; row <= to.row; ++row) {
        const QString t = QString::fromUtf8(text_.data() + r.begin, static_cast<qsizetype>(r.end - r.begin));
        const int a = row == from.row ? std::min<int>(from.col, static_cast<int>(t.size())) : 0;
        const int b =
            row == to.row ? std::min<int>(to.col, static_cast<int>(t.size())) : static_cast<int>(t.size());
        out += t.mid(a, std::max(0, b - a));
        // A row cut from a long line adds no line feed, so copied pieces rejoin, and the final row
        // of the range never adds one.
        if (row != to.row && r.endsLine)
            out += QLatin1Char('\n');
        if (r.last)
            break;
        r = RowAt(r.next);
    }
    return out;
}

QString COutputView::SelectedText() const {
    return HasSelection() ? TextBetween(anchor_, cursor_) : QString();
}

void COutputView::selectAll() {
    anchor_ = Pos{0, 0};
    cursor_ = Pos{rowCount_ - 1, static_cast<int>(RowText(rowCount_ - 1).size())};
    viewport()->update();
}

void COutputView::copy() const {
    if (HasSelection())
        QApplication::clipboard()->setText(SelectedText());
}

int COutputView::LineHeight() const {
    return fontMetrics().lineSpacing();
}

void COutputView::UpdateScrollBars() {
    const int height = LineHeight();
    // Only rows that fit fully between the margins count, at least one. The range ends where the
    // last page is full: 1000 rows with 30 visible give a range of 0 to 970.
    const int visible = std::max(1, (viewport()->height() - 2 * kMargin) / height);
    verticalScrollBar()->setRange(0, std::max(0, rowCount_ - visible));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
    // The widest row by its bytes at the font's widest usual character: a bound, never laid out.
    const int width = widestRow_ * fontMetrics().horizontalAdvance(QLatin1Char('M')) + 2 * kMargin;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 4);
}

void COutputView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void COutputView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // A font change alters the line height and character advances, so both scroll ranges are
    // recomputed.
    if (event->type() == QEvent::FontChange)
        UpdateScrollBars();
}

void COutputView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& pal = palette();
    painter.fillRect(viewport()->rect(), pal.base());
    const QFontMetrics fm = fontMetrics();
    const int height = LineHeight();
    // The vertical scroll value is a row number, not pixels, since UpdateScrollBars sets its range
    // and steps in rows.
    const int first = verticalScrollBar()->value();
    const int x0 = kMargin - horizontalScrollBar()->value();
    Pos selFrom = anchor_, selTo = cursor_;
    if (selTo < selFrom)
        std::swap(selFrom, selTo);
    Row r = RowByIndex(first);
    for (int row = first, y = kMargin; row < rowCount_ && y < viewport()->height(); ++row, y += height) {
        const QString t = QString::fromUtf8(text_.data() + r.begin, static_cast<qsizetype>(r.end - r.begin));
        // A row is highlighted only when it lies between the ordered selection ends; the columns
        // are cut to the row's length.
        if (HasSelection() && !(row < selFrom.row) && !(selTo.row < row)) {
            const int a = row == selFrom.row ? std::min<int>(selFrom.col, static_cast<int>(t.size())) : 0;
            const int b = row == selTo.row ? std::min<int>(selTo.col, static_cast<int>(t.size()))
                                           : static_cast<int>(t.size());
            const int xa = x0 + fm.horizontalAdvance(t.left(a));
            int xb = x0 + fm.horizontalAdvance(t.left(b));
            if (row != selTo.row)
                xb += fm.horizontalAdvance(QLatin1Char(' ')); // the line end is selected too
            painter.fillRect(QRect(xa, y, std::max(0, xb - xa), height), pal.highlight());
        }
        painter.setPen(pal.text().color());
        painter.drawText(x0, y + fm.ascent(), t);
        // The caret is drawn only while the view has focus, at the cursor's column within its row.
        if (hasFocus() && row == cursor_.row) {
            const int xc = x0 + fm.horizontalAdvance(t.left(cursor_.col));
            painter.drawLine(xc, y, xc, y + height - 1);
        }
        if (r.last)
            break;
        r = RowAt(r.next);
    }
}

COutputView::Pos COutputView::PosAt(const QPoint& p) const {
    const int height = LineHeight();
    // A point above the first row or below the last is clamped onto a row, so dragging outside the
    // view still selects.
    const int row = std::clamp(verticalScrollBar()->value() + (p.y() - kMargin) / height, 0, rowCount_ - 1);
    const QString t = RowText(row);
    const QFontMetrics fm = fontMetrics();
    const int x = p.x() - kMargin + horizontalScrollBar()->value();
    int col = 0, advance = 0;
    while (col < t.size()) {
        const int w = fm.horizontalAdvance(t.at(col));
        // A point past a character's middle places the cursor after it. With 8-pixel characters, x
        // of 3 gives column 0 and x of 5 gives column 1.
        if (advance + w / 2 > x)
            break;
        advance += w;
        ++col;
    }
    return Pos{row, col};
}

void COutputView::EnsureVisible(const Pos& p) {
    QScrollBar* v = verticalScrollBar();
    // The cursor row is scrolled to the top edge when above the view, or to the bottom edge when
    // below it.
    if (p.row < v->value())
        v->setValue(p.row);
    else if (p.row >= v->value() + v->pageStep())
        v->setValue(p.row - v->pageStep() + 1);
    // The horizontal check uses the pixel advance of the text before the cursor, with the margins
    // left out of the visible width.
    const int x = fontMetrics().horizontalAdvance(RowText(p.row).left(p.col));
    QScrollBar* h = horizontalScrollBar();
    if (x < h->value())
        h->setValue(x);
    else if (x > h->value() + viewport()->width() - 2 * kMargin)
        h->setValue(x - viewport()->width() + 2 * kMargin);
}

void COutputView::MoveCursor(Pos to, bool extend) {
    to.row = std::clamp(to.row, 0, rowCount_ - 1);
    // End passes INT_MAX as the column, and this clamp turns it into the row's length.
    to.col = std::clamp(to.col, 0, static_cast<int>(RowText(to.row).size()));
    cursor_ = to;
    if (!extend)
        anchor_ = to;
    EnsureVisible(to);
    viewport()->update();
}

void COutputView::keyPressEvent(QKeyEvent* event) {
    // Copy and select-all are matched through the platform's standard key bindings before the
    // navigation keys are handled.
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int page = std::max(1, verticalScrollBar()->pageStep());
    Pos to = cursor_;
    switch (event->key()) {
    case Qt::Key_Left:
        if (to.col > 0)
            --to.col;
        else if (to.row > 0)
            to = Pos{to.row - 1, static_cast<int>(RowText(to.row - 1).size())};
        break;
    case Qt::Key_Right:
        if (to.col < RowText(to.row).size())
            ++to.col;
        else if (to.row + 1 < rowCount_)
            to = Pos{to.row + 1, 0};
        break;
    case Qt::Key_Up:
        // Up and Down change only the row; MoveCursor then clamps the column to the new row's
        // length, so the column is not kept across a short row.
        --to.row;
        break;
    case Qt::Key_Down:
        ++to.row;
        break;
    case Qt::Key_PageUp:
        to.row -= page;
        break;
    case Qt::Key_PageDown:
        to.row += page;
        break;
    case Qt::Key_Home:
        to = ctrl ? Pos{0, 0} : Pos{to.row, 0};
        break;
    case Qt::Key_End:
        to = ctrl ? Pos{rowCount_ - 1, std::numeric_limits<int>::max()}
                  : Pos{to.row, std::numeric_limits<int>::max()};
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    MoveCursor(to, extend);
}

void COutputView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // A Shift+click keeps the anchor and extends the selection to the clicked point.
    MoveCursor(PosAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void COutputView::mouseMoveEvent(QMouseEvent* event) {
    // Dragging extends from the anchor that the press set.
    if (event->buttons() & Qt::LeftButton)
        MoveCursor(PosAt(event->position().toPoint()), true);
}

void COutputView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The whole row, the quick way to take one message of the emulator.
    const Pos p = PosAt(event->position().toPoint());
    // The anchor goes to the row's start and the cursor to its end, so a following Shift+click
    // extends from the row's start.
    anchor_ = Pos{p.row, 0};
    cursor_ = Pos{p.row, static_cast<int>(RowText(p.row).size())};
    viewport()->update();
}

void COutputView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copyAction = menu.addAction(tr("복사"), this, &COutputView::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    // Copy is offered only while something is selected.
    copyAction->setEnabled(HasSelection());
    QAction* all = menu.addAction(tr("모두 선택"), this, &COutputView::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}
