#pragma once
// Draws the game list's cells: the row's status image in column 0 (from the list's shared image
// list) and a tint behind every cell of the sort column. Every row is one text line high,
// whatever its texts hold; texts too long for their cell are elided.

#include <QColor>
#include <QIcon>
#include <QList>
#include <QStyledItemDelegate>

// The sort column's tint, derived from the list's background: lighter for a darker background,
// a little darker for a nearly white one.
QColor SortColumnTint(const QColor& background);

class GameListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GameListDelegate(QObject* parent = nullptr);

    void SetImageList(QList<QIcon> images) { images_ = std::move(images); }
    const QList<QIcon>& ImageList() const { return images_; }
    // -1: no column is tinted.
    void SetSortColumn(int column) { sortColumn_ = column; }
    int SortColumn() const { return sortColumn_; }

    // One line of text beside a 16 x 16 image, for every cell.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QList<QIcon> images_;
    int sortColumn_ = -1;
};
