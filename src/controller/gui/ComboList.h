#pragma once
// The combo list of the combo editor and of the favourites: rows "1".."n" with the combo's text
// and description, full-row single selection.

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

// The text and description edits under a combo list and their labels.
class QLineEdit;
Combo CombosEdits(const QLineEdit* text, const QLineEdit* description);
void ShowInEdits(const Combo& combo, QLineEdit* text, QLineEdit* description);

// The help of both combo dialogs: string 106 in an OK box.
void ShowComboHelp();
