#pragma once
// Controls and commands carry the system's identifiers, so code and tests address them the way
// the dialogs do: GetDlgItem(dialog, IDC_RUN_NOW), SendCommand(dialog, ID_FILE_EXIT).

#include <QAction>
#include <QWidget>

void setCtrlId(QObject* control, int id);
int ctrlId(const QObject* control);

// The widget of `dialog` (or one of its descendants) carrying `id`; nullptr when none.
QWidget* GetDlgItem(QWidget* dialog, int id);
// The action of `dialog` carrying command `id` (menus, context menus); nullptr when none.
QAction* GetCommand(QWidget* dialog, int id);

// Triggers command `id` as a click or a menu choice would: the action when one carries the
// id, else a button's click. False when nothing carries the id or it is disabled.
bool SendCommand(QWidget* dialog, int id);
