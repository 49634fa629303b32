/*
 * A table model over GameRow values that shows a filtered and sortable subset. rows_ holds every
 * row, shown_ maps each visible row to its index in rows_, and keys_ holds one folded search key
 * per row, built once a filter is first set and carried along by sorts. SetRows resets all three.
 * Sort and SetFilter rebuild shown_ and move the persistent indexes so that selections follow
 * their rows. Long texts are cut and flattened before they reach the view.
 */
#include "ui/GameListModel.h"

#include <algorithm>

namespace {

const QChar kEllipsis(0x2026);

// The first `maxBytes` bytes of `text`, not cutting a UTF-8 sequence in two.
QString Utf8Prefix(const std::string& text, size_t maxBytes, bool* cut) {
    size_t n = text.size();
    *cut = n > maxBytes;
    if (*cut) {
        n = maxBytes;
        // Steps back over continuation bytes (10xxxxxx) so the cut lands before a lead byte.
        // Worked: "가" is EA B0 80; with maxBytes 2, positions 2 and 1 are continuations, n reaches
        // 0 and nothing is kept.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(n));
}

// The lines of `text` (CR LF, LF or CR ends a line; a last empty line is dropped).
QStringList Lines(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    // "a\n\n" gives "a" and one empty line; a lone empty text stays one empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QString DisplayText(const std::string& text) {
    bool cut = false;
    // Four bytes per character at most: the prefix always holds the characters that are kept.
    QString t = Utf8Prefix(text, static_cast<size_t>(kDisplayTextLimit) * 4, &cut);
    // Line breaks become "; " before the length check, so "a\r\nb" shows as "a; b".
    if (t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')))
        t = Lines(t).join(QStringLiteral("; "));
    // Counts UTF-16 units. Either cut, by bytes or by length, adds a single ellipsis.
    if (t.size() > kDisplayTextLimit) {
        t.truncate(kDisplayTextLimit);
        cut = true;
    }
    if (cut)
        t.append(kEllipsis);
    return t;
}

QString ToolTipText(const std::string& text) {
    bool cut = false;
    QString t = Utf8Prefix(text, static_cast<size_t>(kToolTipCharLimit) * 4, &cut);
    if (t.size() > kToolTipCharLimit) {
        t.truncate(kToolTipCharLimit);
        cut = true;
    }
    // The tooltip is first limited in characters, then in lines; its ellipsis goes on a line of
    // its own.
    QStringList lines = Lines(t);
    if (lines.size() > kToolTipLineLimit) {
        lines = lines.mid(0, kToolTipLineLimit);
        cut = true;
    }
    if (cut)
        lines.append(QString(kEllipsis));
    return lines.join(QLatin1Char('\n'));
}

QString FoldForSearch(QStringView text) {
    // Only the first kSearchKeyLimit units are folded. Pure ASCII is lowercased; other text is
    // normalized to NFC before case folding, so decomposed and composed forms compare equal.
    QStringView head = text.left(kSearchKeyLimit);
    bool ascii = true;
    for (QChar c : head)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return head.toString().toLower();
    return head.toString().normalized(QString::NormalizationForm_C).toCaseFolded();
}

// The core's words for the status and info columns (the list's sort and the CLI keep them);
// only what is shown follows the interface language.
static QString Translated(const std::string& coreText) {
    // The array exists only so the extraction tools pick up the two core words. tr looks up
    // coreText at run time and returns any untranslated text as it is.
    static const char* const kCoreWords[] = {QT_TRANSLATE_NOOP("GameListModel", "정상"),
                                             QT_TRANSLATE_NOOP("GameListModel", "추가 정보 없음")};
    (void)kCoreWords;
    return GameListModel::tr(coreText.c_str());
}

GameListModel::GameListModel(QObject* parent) : QAbstractTableModel(parent) {}

QStringList GameListModel::HeaderTexts() {
    // "#" and "System" are not marked, so the translation lookup in headerData finds nothing for
    // them and shows them as written.
    return {QStringLiteral("#"),
            QStringLiteral(QT_TR_NOOP("게임 설명")),
            QStringLiteral(QT_TR_NOOP("롬 셋")),
            QStringLiteral(QT_TR_NOOP("롬 상태")),
            QStringLiteral(QT_TR_NOOP("롬 정보")),
            QStringLiteral("System")};
}

void GameListModel::SetRows(std::vector<GameRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // Clearing keys_ lets EnsureKeys rebuild them for the new rows once a filter needs them.
    keys_.clear();
    RebuildShown();
    endResetModel();
}

void GameListModel::Clear() {
    SetRows({});
}

void GameListModel::EnsureKeys() {
    // A size match is the only freshness test; this holds because SetRows clears keys_ and Sort
    // either moves every key with its row or leaves keys_ empty.
    if (keys_.size() == rows_.size())
        return;
    keys_.clear();
    keys_.reserve(rows_.size());
    for (const GameRow& r : rows_) {
        bool cut = false;
        const size_t maxBytes = static_cast<size_t>(kSearchKeyLimit) * 4;
        QString key = FoldForSearch(Utf8Prefix(r.description, maxBytes, &cut));
        // The description's line breaks become spaces, so the one '\n' added after it separates
        // title from set name.
        key.replace(QLatin1Char('\n'), QLatin1Char(' '));
        key.append(QLatin1Char('\n'));
        key.append(FoldForSearch(Utf8Prefix(r.name, maxBytes, &cut)));
        keys_.push_back(std::move(key));
    }
}

bool GameListModel::Matches(size_t i) const {
    if (needle_.isEmpty())
        return true;
    const QString& key = keys_[i];
    // The title and the set name are searched apart, so no match spans the two.
    const qsizetype split = key.indexOf(QLatin1Char('\n'));
    const QStringView k(key);
    return k.left(split).contains(needle_) || k.mid(split + 1).contains(needle_);
}

std::vector<int> GameListModel::RebuildShown() {
    // Maps each row index to its shown position, or -1 when hidden, for RemapPersistent.
    std::vector<int> posOfRow(rows_.size(), -1);
    shown_.clear();
    // Keys are built only when a filter is active; with an empty needle, Matches never reads
    // keys_.
    if (!needle_.isEmpty())
        EnsureKeys();
    shown_.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i)
        if (Matches(i)) {
            posOfRow[i] = static_cast<int>(shown_.size());
            shown_.push_back(static_cast<int>(i));
        }
    return posOfRow;
}

void GameListModel::RemapPersistent(const std::vector<int>& oldShown, const std::vector<int>& newPosOfRow) {
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& idx : from) {
        int row = -1;
        // Indexes past the old shown rows, or to rows that are now hidden, become invalid.
        if (idx.isValid() && idx.row() < static_cast<int>(oldShown.size()))
            row = newPosOfRow[static_cast<size_t>(oldShown[static_cast<size_t>(idx.row())])];
        to.append(row >= 0 ? index(row, idx.column()) : QModelIndex());
    }
    changePersistentIndexList(from, to);
}

std::string GameListModel::CellText(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= kGameListColumnCount)
        return {};
    return ::CellText(RowAt(row), column);
}

bool GameListModel::TitleStartsWith(int row, const QString& folded) const {
    if (row < 0 || row >= rowCount())
        return false;
    const size_t i = static_cast<size_t>(shown_[static_cast<size_t>(row)]);
    // The cached key starts with the folded description, so it serves as well. Without it, just
    // enough of the description is folded: up to 4 bytes per folded unit, plus 16 spare.
    if (keys_.size() == rows_.size())
        return keys_[i].startsWith(folded);
    bool cut = false;
    const size_t bytes = static_cast<size_t>(folded.size()) * 4 + 16;
    return FoldForSearch(Utf8Prefix(rows_[i].description, bytes, &cut)).startsWith(folded);
}

bool GameListModel::Sort(int column, bool ascending) {
    if (column < 0 || column >= kGameListColumnCount)
        return false;
    const size_t n = rows_.size();
    // Zero or one row is already in order; true is returned without any layout signal.
    if (n < 2)
        return true;
    const std::vector<size_t> order = GameRowSortOrder(rows_, column, ascending);
    // An order of the wrong length is refused before any change is announced.
    if (order.size() != n)
        return false;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> oldShown = shown_;
    std::vector<GameRow> sorted;
    sorted.reserve(n);
    std::vector<QString> sortedKeys;
    const bool haveKeys = keys_.size() == n;
    if (haveKeys)
        sortedKeys.reserve(n);
    // The inverse of order. Worked: order {2,0,1} (old index of each new place) gives
    // newIndexOfOld {1,2,0}.
    std::vector<int> newIndexOfOld(n);
    for (size_t i = 0; i < n; ++i) {
        newIndexOfOld[order[i]] = static_cast<int>(i);
        sorted.push_back(std::move(rows_[order[i]]));
        if (haveKeys)
            sortedKeys.push_back(std::move(keys_[order[i]]));
    }
    rows_ = std::move(sorted);
    // When keys were missing, keys_ becomes empty and EnsureKeys builds it afresh later.
    keys_ = std::move(sortedKeys);
    // The needle is unchanged, so the same rows stay shown, in their new order.
    const std::vector<int> posOfNewRow = RebuildShown();
    // Old shown row -> old row index -> new row index -> new shown row.
    std::vector<int> oldShownAsNew(oldShown.size());
    for (size_t i = 0; i < oldShown.size(); ++i)
        oldShownAsNew[i] = newIndexOfOld[static_cast<size_t>(oldShown[i])];
    RemapPersistent(oldShownAsNew, posOfNewRow);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return true;
}

bool GameListModel::SetFilter(const QString& text) {
    const QString needle = FoldForSearch(text);
    // A text folding to the same needle, such as "ABC" after "abc", is only recorded. Nothing is
    // re-filtered, and the result is false.
    if (needle == needle_) {
        filter_ = text;
        return false;
    }
    emit layoutAboutToBeChanged();
    const std::vector<int> oldShown = shown_;
    filter_ = text;
    needle_ = needle;
    const std::vector<int> posOfRow = RebuildShown();
    RemapPersistent(oldShown, posOfRow);
    emit layoutChanged();
    return true;
}

int GameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int GameListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kGameListColumnCount;
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const GameRow& r = RowAt(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The long texts are cut before they are copied.
        switch (static_cast<Column>(column)) {
        case Column::Description:
            return DisplayText(r.description);
        case Column::SetName:
            return DisplayText(r.name);
        case Column::Info:
            // An empty info text shows the core's word from InfoColumnText in the interface
            // language; any other info text is cut like the rest.
            return r.infoText.empty() ? Translated(InfoColumnText(r.infoText)) : DisplayText(r.infoText);
        case Column::Status:
            return Translated(StatusText(r.status));
        case Column::System:
            return DisplayText(r.system);
        default:
            // Other columns take ::CellText as it is, without the cut.
            return QString::fromStdString(::CellText(r, column));
        }
    case Qt::ToolTipRole:
        if (column != static_cast<int>(Column::Info))
            return {};
        return r.infoText.empty() ? Translated(InfoColumnText(r.infoText)) : ToolTipText(r.infoText);
    case kImageIndexRole:
        return column == 0 ? QVariant(StatusImage(r.status)) : QVariant();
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
        return tr(HeaderTexts().at(section).toUtf8().constData());
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

void GameListModel::Retranslate() {
    emit headerDataChanged(Qt::Horizontal, 0, kGameListColumnCount - 1);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, kGameListColumnCount - 1), {Qt::DisplayRole});
}
