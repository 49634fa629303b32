#pragma once
// The combo editor's list: rows "1".."n" with the combo's text and description, full-row single
// selection.

#include "controller/Combos.h"

#include <QTreeWidget>

class CComboList : public QTreeWidget {
    Q_OBJECT
public:
    CComboList(int rows, QWidget* parent = nullptr);

    // Rows count from 0.
    void SetCombo(int row, const Combo& combo);
    Combo GetCombo(int row) const;
    // The selected row, or -1.
    int SelectedRow() const;
    void SelectRow(int row);
};
