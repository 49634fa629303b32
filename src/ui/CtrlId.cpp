/*
 * Keeps a control's numeric id as a dynamic property on the object and finds widgets and actions
 * by searching a dialog's descendants for it. ctrlId gives 0 for a null or untagged object, so id
 * 0 cannot tell untagged objects apart. SendCommand builds on the two lookups.
 */
#include "ui/CtrlId.h"

#include <QAbstractButton>
#include <QVariant>

namespace {
constexpr const char* kIdProperty = "kivoCtrlId";
}

void setCtrlId(QObject* control, int id) {
    if (control)
        control->setProperty(kIdProperty, id);
}

int ctrlId(const QObject* control) {
    if (!control)
        return 0;
    QVariant v = control->property(kIdProperty);
    return v.isValid() ? v.toInt() : 0;
}

QWidget* GetDlgItem(QWidget* dialog, int id) {
    if (!dialog)
        return nullptr;
    // findChildren searches all descendants; when two carry the same id, the first in that list
    // wins.
    const auto widgets = dialog->findChildren<QWidget*>();
    for (QWidget* w : widgets)
        if (ctrlId(w) == id)
            return w;
    return nullptr;
}

QAction* GetCommand(QWidget* dialog, int id) {
    if (!dialog)
        return nullptr;
    const auto actions = dialog->findChildren<QAction*>();
    for (QAction* a : actions)
        if (ctrlId(a) == id)
            return a;
    return nullptr;
}

bool SendCommand(QWidget* dialog, int id) {
    // An action with the id wins over a button with the same id. If that action is disabled, the
    // result is false with no fallback to the button.
    if (QAction* a = GetCommand(dialog, id)) {
        if (!a->isEnabled())
            return false;
        a->trigger();
        return true;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(dialog, id))) {
        if (!b->isEnabled())
            return false;
        b->click();
        return true;
    }
    return false;
}
