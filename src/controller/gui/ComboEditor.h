#pragma once
// What the combo dialog and the favourites dialog share: a list of combos, the text and
// description edits of the selected row, Update, Delete, Help, OK and Cancel. Each dialog names
// its ids and texts, fills the rows and says what OK does.

#include "controller/Combos.h"

#include <QDialog>
#include <QSize>
#include <QString>

#include <span>

class CComboList;
class QLineEdit;
class QPushButton;

class CComboEditor : public QDialog {
    Q_OBJECT
public:
    // Rows updated or deleted since they were filled.
    bool IsChanged() const { return changed_; }

protected:
    // The ids that differ between the dialogs.
    struct Ids {
        int dialog;
        int list;
        int help;
    };
    struct Form {
        Ids ids;
        QString title;
        QString listName;
        int rows;
        QString textLabel;
        // A button of the dialog's own in the row under the edits, before Help (id 0: none).
        int extraButtonId = 0;
        QString extraButtonText = {};
        // OK and Cancel end the button row instead of standing in a row of their own.
        bool okOnButtonRow = false;
        QSize size;
    };
    CComboEditor(const Form& form, QWidget* parent);

    // The rows show `combos`, the first selected; nothing counts as changed yet.
    void ShowCombos(std::span<const Combo> combos);
    void CopyCombos(std::span<Combo> out) const;
    // The selected row's combo; empty with no row selected.
    Combo SelectedCombo() const;
    // The selected row and the edits take `combo`; nothing happens with no row selected.
    void PutInSelectedRow(const Combo& combo);
    void ShowInEdits(const Combo& combo);
    void ForgetChanges() { changed_ = false; }
    QPushButton* ExtraButton() const { return extra_; }

    virtual void OnOk() = 0;

private:
    void OnSelectionChanged();
    void OnUpdate();
    void OnDelete();

    CComboList* list_;
    QLineEdit* text_;
    QLineEdit* description_;
    QPushButton* extra_ = nullptr;
    bool changed_ = false;
};
