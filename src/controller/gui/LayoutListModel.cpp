/*
 * A flat list model over layout names, kept sorted by their case-folded display text. Reset builds
 * the whole list at once and drops ASCII-case duplicates. Find and Insert binary-search on the
 * same ordering, then scan the run of equal keys for a byte match that ignores ASCII case, so all
 * three agree on what counts as one name.
 */
#include "controller/gui/LayoutListModel.h"

#include "app/TextLines.h"
#include "ui/FileText.h"

#include <algorithm>

CLayoutListModel::Entry CLayoutListModel::MakeEntry(std::string_view name) {
    Entry e;
    e.bytes = std::string(name);
    e.shown = FileTextToQString(name);
    // Names differing only in case share a key, so they sit next to each other after sorting.
    e.key = e.shown.toCaseFolded();
    return e;
}

void CLayoutListModel::Reset(const std::vector<std::string>& names) {
    std::vector<Entry> entries;
    entries.reserve(names.size());
    for (const std::string& n : names)
        entries.push_back(MakeEntry(n));
    // Stable: of two sections of one name the first in the file is the one a lookup finds.
    std::stable_sort(entries.begin(), entries.end(), Before);
    // Names of one folded key lie together; of those, names equal but for ASCII case are one.
    std::vector<Entry> kept;
    kept.reserve(entries.size());
    for (size_t i = 0; i < entries.size();) {
        const size_t runStart = kept.size();
        const QString key = entries[i].key; // entries[i] is moved from below
        size_t j = i;
        for (; j < entries.size() && entries[j].key == key; ++j) {
            // Only the current run is searched, since a duplicate must share the key; e.g. of
            // "Abc" and "ABC" the first is kept, while two names equal only under non-ASCII
            // folding both stay.
            const bool seen =
                std::any_of(kept.begin() + static_cast<std::ptrdiff_t>(runStart), kept.end(),
                            [&](const Entry& k) { return EqualNoCaseAscii(k.bytes, entries[j].bytes); });
            if (!seen)
                kept.push_back(std::move(entries[j]));
        }
        i = j;
    }
    // One reset signal for the whole list rather than one signal per row.
    beginResetModel();
    entries_ = std::move(kept);
    endResetModel();
}

int CLayoutListModel::Find(std::string_view name) const {
    const Entry probe = MakeEntry(name);
    auto it = std::lower_bound(entries_.begin(), entries_.end(), probe, Before);
    for (; it != entries_.end() && it->key == probe.key; ++it)
        if (EqualNoCaseAscii(it->bytes, name))
            return static_cast<int>(it - entries_.begin());
    return -1;
}

int CLayoutListModel::Insert(std::string_view name) {
    if (int row = Find(name); row >= 0)
        return row;
    Entry e = MakeEntry(name);
    // upper_bound places the new row after any names of the same key, matching the stable order
    // Reset would give.
    auto it = std::upper_bound(entries_.begin(), entries_.end(), e, Before);
    const int row = static_cast<int>(it - entries_.begin());
    beginInsertRows({}, row, row);
    entries_.insert(it, std::move(e));
    endInsertRows();
    return row;
}

void CLayoutListModel::Remove(int row) {
    // Out-of-range rows are ignored.
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    entries_.erase(entries_.begin() + row);
    endRemoveRows();
}

int CLayoutListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant CLayoutListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Entry& e = entries_[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
        return e.shown;
    return {};
}
