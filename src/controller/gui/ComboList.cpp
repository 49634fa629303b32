#include "controller/gui/ComboList.h"

#include "app/MessageService.h"
#include "ui/ResourceIds.h"
#include "ui/StringTable.h"

#include <QHeaderView>
#include <QLineEdit>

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

void CComboList::SetCombo(int row, const Combo& combo) {
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        item->setText(1, QString::fromStdString(combo.text));
        item->setText(2, QString::fromStdString(combo.description));
    }
}

Combo CComboList::GetCombo(int row) const {
    Combo c;
    if (const QTreeWidgetItem* item = topLevelItem(row)) {
        c.text = item->text(1).toStdString();
        c.description = item->text(2).toStdString();
    }
    return c;
}

int CComboList::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void CComboList::SelectRow(int row) {
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        setCurrentItem(item);
        item->setSelected(true);
        scrollToItem(item);
    } else {
        clearSelection();
    }
}

Combo CombosEdits(const QLineEdit* text, const QLineEdit* description) {
    return {text->text().toStdString(), description->text().toStdString()};
}

void ShowInEdits(const Combo& combo, QLineEdit* text, QLineEdit* description) {
    text->setText(QString::fromStdString(combo.text));
    description->setText(QString::fromStdString(combo.description));
}

void ShowComboHelp() {
    ShowMessage(LoadResString(IDS_COMBO_HELP), std::string(), MsgButtons::Ok, MsgIcon::None);
}
