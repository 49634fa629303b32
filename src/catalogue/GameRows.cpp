/*
 * Turns loaded game records into list rows, gives each column's display text and status image,
 * filters rows and sorts them by one column. GameRowCollector receives the games of a load as a
 * sink and TakeRows hands them over reversed. GameRowSortOrder or SortGameRows can then reorder
 * them, and FindRowToReselect picks the row to select again afterwards.
 */
#include "catalogue/GameRows.h"

#include "app/FileIO.h"

#include <algorithm>
#include <cstring>
#include <numeric>

GameRow MakeGameRow(const GameRecord& record) {
    // Copies only the six fields the columns show; nothing else of the record reaches the list.
    GameRow row;
    row.gameNumber = record.gameNumber;
    row.description = record.description;
    row.name = record.name;
    row.status = record.status;
    row.infoText = record.infoText;
    row.system = record.system;
    return row;
}

std::string GameNumberText(int gameNumber) {
    std::string t = FormatInt(gameNumber);
    // Only one digit is padded, so " 7" sorts before "12" (a blank byte is lower than any digit),
    // but a three-digit "100" still sorts before "12" byte-wise.
    return t.size() == 1 ? " " + t : t;
}

const char* StatusText(RomStatus status) {
    // CompleteNoBios and Complete share one text, and so do the two missing statuses apart from
    // their capitals.
    switch (status) {
    case RomStatus::MissingNoBios:
        return "No ROM found";
    case RomStatus::CompleteNoBios:
    case RomStatus::Complete:
        return "정상";
    case RomStatus::MissingBiosOk:
        return "No Rom Found";
    }
    // Reached only for a value outside the four named statuses.
    return "";
}

int StatusImage(RomStatus status) {
    // Every status other than the two complete ones gets image 1.
    switch (status) {
    case RomStatus::CompleteNoBios:
        return 3;
    case RomStatus::Complete:
        return 2;
    default:
        return 1;
    }
}

std::string InfoColumnText(const std::string& infoText) {
    return infoText.empty() ? std::string("추가 정보 없음") : infoText;
}

std::string CellText(const GameRow& row, int column) {
    switch (column) {
    case 0:
        return GameNumberText(row.gameNumber);
    case 1:
        return row.description;
    case 2:
        return row.name;
    case 3:
        return StatusText(row.status);
    case 4:
        return InfoColumnText(row.infoText);
    case 5:
        return row.system;
    default:
        return {};
    }
}

bool ShowsInList(RomStatus status, bool showAvailable) {
    // With the filter off every game shows; with it on, IsAvailable alone decides.
    return !showAvailable || IsAvailable(status);
}

std::vector<size_t> GameRowSortOrder(const std::vector<GameRow>& rows, int column, bool ascending) {
    // An out-of-range column gives an empty order, which SortGameRows never reaches because it
    // checks the same range first.
    if (column < 0 || column >= kGameColumnCount)
        return {};
    // The texts of the computed columns are made once, not once per comparison.
    std::vector<std::string> computed;
    // Columns 1, 2 and 5 are compared straight from the rows; the other columns read from
    // `computed`, which is filled below before any comparison runs.
    auto text = [&](size_t i) -> std::string_view {
        switch (column) {
        case 1:
            return rows[i].description;
        case 2:
            return rows[i].name;
        case 5:
            return rows[i].system;
        default:
            return computed[i];
        }
    };
    // These three columns have derived texts (padded number, status text, info default) that would
    // otherwise be rebuilt on every comparison.
    if (column == 0 || column == 3 || column == 4) {
        computed.reserve(rows.size());
        for (const GameRow& r : rows)
            computed.push_back(CellText(r, column));
    }
    std::vector<size_t> order(rows.size());
    // Starts from the identity order 0, 1, 2, ...; stable_sort keeps rows with equal texts in
    // their load order, in both directions.
    std::iota(order.begin(), order.end(), size_t{0});
    // std::string_view compares as unsigned bytes (char_traits<char>::compare is memcmp order).
    if (ascending)
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return text(a) < text(b); });
    else
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return text(b) < text(a); });
    return order;
}

bool SortGameRows(std::vector<GameRow>& rows, int column, bool ascending) {
    if (column < 0 || column >= kGameColumnCount)
        return false;
    // The order is built from the rows before any row is moved, so every index still names an
    // intact row.
    std::vector<size_t> order = GameRowSortOrder(rows, column, ascending);
    std::vector<GameRow> sorted;
    sorted.reserve(rows.size());
    for (size_t i : order)
        sorted.push_back(std::move(rows[i]));
    // The moved-from originals go out with `sorted` after the swap.
    rows.swap(sorted);
    return true;
}

int FindRowToReselect(const std::vector<GameRow>& rows, const std::string& previousName, int previousIndex) {
    // Adapts the vector to the template version, which reads each set name through the lambda
    // without copying it.
    return FindRowToReselect(
        rows.size(), [&rows](size_t i) -> const std::string& { return rows[i].name; }, previousName,
        previousIndex);
}

void GameRowCollector::BeginLoad(size_t datFileCount) {
    rows_.clear();
    // Reserves for one row per dat file; filtered games leave some of that room unused.
    rows_.reserve(datFileCount);
}

void GameRowCollector::AddGame(const GameRecord& record) {
    if (ShowsInList(record.status, showAvailable_))
        rows_.push_back(MakeGameRow(record));
}

std::vector<GameRow> GameRowCollector::TakeRows() {
    std::vector<GameRow> rows;
    rows.swap(rows_);
    // Rows were appended in load order; reversing puts the last game read first, as if each had
    // been inserted at the top.
    std::reverse(rows.begin(), rows.end());
    return rows;
}
