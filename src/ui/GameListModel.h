#pragma once
// The game list's rows: a table model over a vector of rows that the catalogue produced, with a
// text filter over titles and set names. Nothing per row but data; the texts come from the
// catalogue's own row functions, so the command-line list and the window show the same texts in
// the same order.
//
// Row numbers of the model (and of every function here that takes a row) count the rows shown;
// AllRows() holds every row of the load in the current sort order, shown or not.

#include "catalogue/GameRows.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

using Column = GameColumn;
inline constexpr int kGameListColumnCount = kGameColumnCount;

// Custom role: the index of the row's image in the list's image list.
inline constexpr int kImageIndexRole = Qt::UserRole + 1;

// A cell's text as the list draws it: one line (line breaks become "; "), at most
// kDisplayTextLimit characters, "…" when cut. A 20 MB title must not reach the text layout.
inline constexpr int kDisplayTextLimit = 1024;
QString DisplayText(const std::string& text);
// A tooltip's text: the whole text, cut after kToolTipLineLimit lines or kToolTipCharLimit
// characters ("…" marks the cut).
inline constexpr int kToolTipLineLimit = 64;
inline constexpr int kToolTipCharLimit = 8192;
QString ToolTipText(const std::string& text);

// The form in which titles, set names and the typed filter text are compared: Unicode NFC, case
// folded. Only the first kSearchKeyLimit characters of a text are searched.
inline constexpr int kSearchKeyLimit = 4096;
QString FoldForSearch(QStringView text);

class GameListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GameListModel(QObject* parent = nullptr);

    // Replaces every row in one reset; the filter stays and applies to the new rows.
    void SetRows(std::vector<GameRow> rows);
    void Clear();
    // Every row of the load, in the current order, shown or not.
    const std::vector<GameRow>& AllRows() const { return rows_; }
    // The shown row `row` (0 <= row < rowCount()).
    const GameRow& RowAt(int row) const {
        return rows_[static_cast<size_t>(shown_[static_cast<size_t>(row)])];
    }

    // Reorders the rows by the text of `column` (byte order, stable). Persistent indexes (the
    // selection, the current row) travel with their rows. False when `column` is out of range.
    bool Sort(int column, bool ascending);

    // Shows only the rows whose title or set name contains `text` (case and Unicode form
    // ignored); an empty text shows every row. Persistent indexes of rows still shown travel
    // with them, those of rows now hidden become invalid. False when nothing changed.
    bool SetFilter(const QString& text);
    const QString& Filter() const { return filter_; }

    std::string CellText(int row, int column) const;
    // Whether the title of shown row `row`, folded as for the filter, starts with `folded`.
    bool TitleStartsWith(int row, const QString& folded) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QStringList HeaderTexts();
    // The header and the status and info words again, in the language just installed.
    void Retranslate();

private:
    bool Matches(size_t i) const;
    void EnsureKeys();
    // shown_ from rows_ and the filter; returns the new shown row of every row (-1 hidden).
    std::vector<int> RebuildShown();
    // Moves persistent indexes from the old shown rows (oldShown) to the new ones.
    void RemapPersistent(const std::vector<int>& oldShown, const std::vector<int>& newPosOfRow);

    std::vector<GameRow> rows_;
    std::vector<QString> keys_; // folded "title\nset name" per row; empty until a filter needs it
    std::vector<int> shown_;    // indexes into rows_, in display order
    QString filter_;            // as typed
    QString needle_;            // folded
};
