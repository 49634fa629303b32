#pragma once
// The game list's rows as core data: cell texts, status image, the "show available" filter and
// the list's text sort, shared by the window's list model and the command-line list.

#include "catalogue/Catalogue.h"
#include "catalogue/DatFile.h"

#include <string>
#include <vector>

enum class GameColumn { Number = 0, Description, SetName, Status, Info, System };
inline constexpr int kGameColumnCount = 6;

struct GameRow {
    int gameNumber = 0;
    std::string description;
    std::string name;
    RomStatus status = RomStatus::MissingNoBios;
    std::string infoText;
    std::string system;
};

GameRow MakeGameRow(const GameRecord& record);

// Column 0: decimal, a one-character number gets a leading blank (" 7").
std::string GameNumberText(int gameNumber);
// Column 3: "No ROM found", "정상", "정상", "No Rom Found".
const char* StatusText(RomStatus status);
// The status image index: 1, 3, 2, 1 for statuses 0..3.
int StatusImage(RomStatus status);
// Column 4: the info text, or "추가 정보 없음" when empty.
std::string InfoColumnText(const std::string& infoText);
// The text of one cell; empty for a column outside 0..5.
std::string CellText(const GameRow& row, int column);

// Whether a game gets a row: with the filter on, only complete games (status 1 or 2).
bool ShowsInList(RomStatus status, bool showAvailable);

// The list's text sort: byte-wise, case-sensitive comparison of the column's texts; stable.
// Returns the new order (element i = index of the row that goes to position i); empty when
// `column` is outside the columns (the list then stays as it is).
std::vector<size_t> GameRowSortOrder(const std::vector<GameRow>& rows, int column, bool ascending);
// Sorts `rows` in place by that order; false (rows untouched) for a column out of range.
bool SortGameRows(std::vector<GameRow>& rows, int column, bool ascending);

// The row a load selects again: the first row whose set name is the one selected before, else
// the row at the index selected before (when it still exists); -1 when nothing was selected
// before (previousIndex < 0) or nothing fits.
int FindRowToReselect(const std::vector<GameRow>& rows, const std::string& previousName, int previousIndex);
// The same over `count` rows of any container; `nameAt(i)` is the set name of row i.
template <class NameAt>
int FindRowToReselect(size_t count, NameAt nameAt, const std::string& previousName, int previousIndex) {
    if (previousIndex < 0)
        return -1;
    for (size_t i = 0; i < count; ++i)
        if (nameAt(i) == previousName)
            return static_cast<int>(i);
    return static_cast<size_t>(previousIndex) < count ? previousIndex : -1;
}

// A sink that collects the rows a load produces, filtered like the list.
class GameRowCollector : public ICatalogueSink {
public:
    explicit GameRowCollector(bool showAvailable = false) : showAvailable_(showAvailable) {}
    void BeginLoad(size_t datFileCount) override;
    void AddGame(const GameRecord& record) override;
    // The rows in list order before any sort: each game inserted at the top, so the last game
    // read comes first. Leaves the collector empty.
    std::vector<GameRow> TakeRows();

private:
    bool showAvailable_;
    std::vector<GameRow> rows_; // in load order
};
