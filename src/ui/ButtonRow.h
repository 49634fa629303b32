#pragma once
// The OK / Cancel buttons that close a dialog, built one way for every dialog: ids IDOK and
// IDCANCEL, so code and tests find them as they find any control, and OK the default button.

#include <QList>
#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr; // null when the dialog has OK only
};

struct ButtonRowOptions {
    bool cancel = true;
    // Off in dialogs whose buttons never take the default on focus, OK included.
    bool okAutoDefault = true;
    // Off when OK first checks what was entered: the dialog connects it itself.
    bool okAccepts = true;
    // Buttons of the dialog's own, left of the stretch in this order. Created before the row,
    // they also come before OK and Cancel in the tab order.
    QList<QWidget*> leading = {};
};

// Appends a row laid out by hand to `into`: the leading buttons, a stretch, OK ("확인") and
// Cancel ("취소"). Cancel never takes the default and rejects the dialog.
DialogButtons AddButtonRow(QDialog* dialog, QBoxLayout* into, const ButtonRowOptions& options = {});

struct ButtonBoxOptions {
    bool cancel = true;
    // Off leaves the choice of the default to the button box, which picks OK when shown.
    bool okDefault = true;
    // The platform's standard buttons and texts, or plain accept/reject buttons labelled "확인"
    // and "취소" (without the icons some platforms put on standard buttons).
    bool ownTexts = false;
    // Replaces the standard button's text, in dialogs written in English.
    QString okText = {};
};

// Appends a QDialogButtonBox to `into`: the platform orders its buttons. OK accepts, Cancel
// rejects the dialog.
DialogButtons AddButtonBox(QDialog* dialog, QBoxLayout* into, const ButtonBoxOptions& options = {});
