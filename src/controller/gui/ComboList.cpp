/*
 * A fixed-length, single-selection list of combos with three columns: number, text and
 * description. Each text cell keeps the file bytes it was filled from under Qt::UserRole. GetCombo
 * passes those bytes, together with the shown text, to FileTextFromQString. Reading a row back
 * therefore goes through the same file-text helpers that filled it.
 */
#include "controller/gui/ComboList.h"

#include "ui/FileText.h"

#include <QHeaderView>

CComboList::CComboList(int rows, QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(3);
    setHeaderLabels(
        {QStringLiteral("#"), QStringLiteral("Combo Text"), QStringLiteral("Combo Description ")});
    header()->resizeSection(0, 30);
    header()->resizeSection(1, 90);
    header()->resizeSection(2, 130);
    header()->setStretchLastSection(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    QList<QTreeWidgetItem*> items;
    items.reserve(rows);
    for (int r = 0; r < rows; ++r)
        items.append(new QTreeWidgetItem(QStringList{QString::number(r + 1), QString(), QString()}));
    addTopLevelItems(items);
}

namespace {

// A cell shows its file bytes decoded and keeps the bytes themselves beside the text.
void SetCell(QTreeWidgetItem* item, int column, const std::string& bytes) {
    item->setText(column, FileTextToQString(bytes));
    item->setData(column, Qt::UserRole, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string CellBytes(const QTreeWidgetItem* item, int column) {
    const QByteArray original = item->data(column, Qt::UserRole).toByteArray();
    return FileTextFromQString(item->text(column),
                               std::string_view(original.constData(), static_cast<size_t>(original.size())));
}

} // namespace

void CComboList::SetCombo(int row, const Combo& combo) {
    // An out-of-range row gives a null item, and the call does nothing.
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        SetCell(item, 1, combo.text);
        SetCell(item, 2, combo.description);
    }
}

Combo CComboList::GetCombo(int row) const {
    Combo c;
    // An out-of-range row yields an empty combo.
    if (const QTreeWidgetItem* item = topLevelItem(row)) {
        c.text = CellBytes(item, 1);
        c.description = CellBytes(item, 2);
    }
    return c;
}

int CComboList::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Single selection leaves at most one selected item, so the first selected item gives the row.
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void CComboList::SelectRow(int row) {
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        // The row becomes the current item as well as the selected one.
        setCurrentItem(item);
        item->setSelected(true);
        scrollToItem(item);
    } else {
        // A row outside the list leaves nothing selected, for example row 0 of an empty list.
        clearSelection();
    }
}
