#pragma once
// A read-only view of the emulator's output that stays light whatever the emulator printed: the
// bytes are kept as they came, rows are laid out only while they are on screen, and a long line is
// shown in rows of at most kRowBytes bytes. A text editor would lay out every line at once and
// a single 16 MB line as one block (seconds and hundreds of megabytes).
//
// Lines end at CR LF, LF or a lone CR. Text is selectable with the mouse and the keyboard
// (Shift with the arrow and page keys, Ctrl+A) and copied with Ctrl+C or the context menu; a row
// cut from a long line joins its neighbour again when copied.

#include <QAbstractScrollArea>

#include <cstdint>
#include <string>
#include <vector>

class COutputView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kRowBytes = 4096;

    explicit COutputView(QWidget* parent = nullptr);

    void SetText(std::string bytes);

    int RowCount() const { return rowCount_; }
    QString RowText(int row) const;
    // The whole text, rows of one line joined and lines ended by "\n".
    QString toPlainText() const;
    QString SelectedText() const;

    bool isReadOnly() const { return true; }
    Qt::TextInteractionFlags textInteractionFlags() const {
        return Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    }

public slots:
    void selectAll();
    void copy() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Row {
        std::uint32_t begin = 0, end = 0, next = 0;
        bool endsLine = false; // a line end follows (not a cut of a long line, not the end)
        bool last = true;
    };
    struct Pos {
        int row = 0, col = 0; // col counts UTF-16 units of the row's text
        bool operator==(const Pos&) const = default;
        bool operator<(const Pos& o) const { return row != o.row ? row < o.row : col < o.col; }
    };

    Row RowAt(std::uint32_t begin) const;
    Row RowByIndex(int row) const;
    void BuildIndex();
    void UpdateScrollBars();
    int LineHeight() const;
    Pos PosAt(const QPoint& viewportPoint) const;
    void MoveCursor(Pos to, bool extend);
    void EnsureVisible(const Pos& p);
    QString TextBetween(Pos from, Pos to) const;
    bool HasSelection() const { return !(anchor_ == cursor_); }

    std::string text_;
    // The first byte of every kRowsPerMark-th row: the index stays small for millions of rows.
    static constexpr int kRowsPerMark = 64;
    std::vector<std::uint32_t> marks_;
    int rowCount_ = 1;
    int widestRow_ = 0; // bytes
    Pos anchor_, cursor_;
};
