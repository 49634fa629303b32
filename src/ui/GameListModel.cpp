#include "ui/GameListModel.h"

GameListModel::GameListModel(QObject* parent) : QAbstractTableModel(parent) {}

QStringList GameListModel::HeaderTexts() {
    return {QStringLiteral("#"),       QStringLiteral("게임 설명"), QStringLiteral("롬 셋"),
            QStringLiteral("롬 상태"), QStringLiteral("롬 정보"),   QStringLiteral("System")};
}

void GameListModel::SetRows(std::vector<GameRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void GameListModel::Clear() {
    SetRows({});
}

std::string GameListModel::CellText(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= kGameListColumnCount)
        return {};
    return ::CellText(rows_[static_cast<size_t>(row)], column);
}

bool GameListModel::Sort(int column, bool ascending) {
    if (column < 0 || column >= kGameListColumnCount)
        return false;
    const size_t n = rows_.size();
    if (n < 2)
        return true;
    const std::vector<size_t> order = GameRowSortOrder(rows_, column, ascending);
    if (order.size() != n)
        return false;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newPos(n);
    std::vector<GameRow> sorted;
    sorted.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        newPos[order[i]] = static_cast<int>(i);
        sorted.push_back(std::move(rows_[order[i]]));
    }
    rows_ = std::move(sorted);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& idx : from)
        to.append(idx.isValid() ? index(newPos[static_cast<size_t>(idx.row())], idx.column()) : idx);
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return true;
}

int GameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GameListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kGameListColumnCount;
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()))
        return {};
    const GameRow& r = rows_[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        if (role == Qt::ToolTipRole && index.column() != static_cast<int>(Column::Info))
            return {};
        return QString::fromStdString(::CellText(r, index.column()));
    }
    case kImageIndexRole:
        return index.column() == 0 ? QVariant(StatusImage(r.status)) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant GameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kGameListColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return HeaderTexts().at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}
