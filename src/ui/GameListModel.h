#pragma once
// The game list's rows: a table model over a vector of rows that the catalogue produced.
// Nothing per row but data; the texts come from the catalogue's own row functions, so the
// command-line list and the window show the same texts in the same order.

#include "catalogue/GameRows.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <string>
#include <vector>

using Column = GameColumn;
inline constexpr int kGameListColumnCount = kGameColumnCount;

// Custom role: the index of the row's image in the list's image list.
inline constexpr int kImageIndexRole = Qt::UserRole + 1;

class GameListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GameListModel(QObject* parent = nullptr);

    // Replaces every row in one reset.
    void SetRows(std::vector<GameRow> rows);
    void Clear();
    const std::vector<GameRow>& Rows() const { return rows_; }

    // Reorders the rows by the text of `column` (byte order, stable). Persistent indexes (the
    // selection, the current row) travel with their rows. False when `column` is out of range.
    bool Sort(int column, bool ascending);

    std::string CellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QStringList HeaderTexts();

private:
    std::vector<GameRow> rows_;
};
