#pragma once
// The saved layout names of the controller dialog's layout list: one row per layout, sorted
// without regard to letter case and filled in one step, so a file of 100,000 layouts opens at
// once. A row keeps the name's bytes as they stand in ControllerLayouts.ini (a name in CP949 is
// shown decoded), and the dialog loads, saves and deletes by those bytes.

#include <QAbstractListModel>

#include <string>
#include <string_view>
#include <vector>

class CLayoutListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Every name, once (names equal but for ASCII letter case are one layout, as in the file).
    void Reset(const std::vector<std::string>& names);
    // The row of `name`, added in its sorted place when it is not listed yet.
    int Insert(std::string_view name);
    void Remove(int row);
    // -1 when not listed.
    int Find(std::string_view name) const;
    const std::string& Name(int row) const { return entries_[static_cast<size_t>(row)].bytes; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Entry {
        std::string bytes;
        QString shown;
        QString key; // shown, case-folded: the sort order
    };
    static Entry MakeEntry(std::string_view name);
    static bool Before(const Entry& a, const Entry& b) { return a.key < b.key; }

    std::vector<Entry> entries_;
};
