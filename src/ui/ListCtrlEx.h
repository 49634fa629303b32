#pragma once
// The extended list control behind the game list: a report view over GameListModel with single,
// full-row, always-visible selection, status images in column 0, a sort mark in the header and
// a tint behind the sort column.

#include "ui/GameListModel.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QList>
#include <QTreeView>

#include <limits>
#include <string>
#include <vector>

class GameListDelegate;

// The header mark of a sort: +(column + 1) ascending, -(column + 1) descending. A saved column may
// be any number, so the largest one saturates instead of overflowing.
inline int HeaderMarkFor(int column, bool ascending) {
    const int mark = column == std::numeric_limits<int>::max() ? column : column + 1;
    return ascending ? mark : -mark;
}

class CListCtrlEx : public QTreeView {
    Q_OBJECT
public:
    explicit CListCtrlEx(QWidget* parent = nullptr);

    GameListModel* Model() const { return model_; }
    GameListDelegate* Delegate() const { return delegate_; }

    // Columns: the model fixes the six headers; widths are the view's.
    int GetColumnCount() const;
    void SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;

    // The small-image list; each row shows image GameListModel::kImageIndexRole in column 0.
    void SetImageList(QList<QIcon> images);

    // Rows.
    void SetRows(std::vector<GameRow> rows); // one model reset; clears the selection
    void DeleteAllItems();
    int GetItemCount() const;
    std::string GetItemText(int row, int column) const;

    // Selection: the selected row or -1; SelectRow(-1) clears it.
    int GetSelectedRow() const;
    void SelectRow(int row);
    void EnsureVisible(int row);

    // Keeping the selected row in view across a change of the rows (a load, a sort, a filter):
    // SelectedRowOffset() before it gives the selected row's distance from the top of the view
    // (-1 when it is not in view); ShowSelectedRow(offset) after it puts the selected row back
    // at that distance, or in the middle of the view when it was not in view.
    int SelectedRowOffset() const;
    void ShowSelectedRow(int offset);

    // The filter over titles and set names (see GameListModel::SetFilter), keeping the selected
    // row in view when it stays; a selected row that is filtered out is no longer selected.
    void SetFilter(const QString& text);

    // Type-ahead: selects the next row whose title starts with the letters typed so far.
    void keyboardSearch(const QString& search) override;

    // Sorting: the list's own copy of the sort column and direction, and the header mark
    // (+(column + 1) ascending, -(column + 1) descending, 0 none).
    void SetSortColumn(int column); // also the tinted column
    int GetSortColumn() const { return sortColumn_; }
    bool IsSortAscending() const { return sortAscending_; }
    // Sorts every row by the text of `column`; does nothing when the column does not exist.
    void SortColumn(int column, bool ascending);
    void SetHeaderMark(int mark);
    int GetHeaderMark() const { return headerMark_; }

signals:
    void ItemChanged();           // the selected row changed
    void Clicked();               // left click anywhere in the rows' area
    void DoubleClicked();         // double click on a row
    void RightClicked(QPoint at); // right click; `at` in global coordinates
    void ColumnClicked(int column);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    GameListModel* model_;
    GameListDelegate* delegate_;
    int sortColumn_ = 0;
    bool sortAscending_ = true;
    int headerMark_ = 0;
    QString typed_;         // the type-ahead letters so far
    QElapsedTimer typedAt_; // when the last one came
};
