#include "mainwnd/gui/LauncherKeyboard.h"

#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The left column and the middle column, top to bottom, then the network row under the list.
constexpr int kBeforePane[] = {
    IDC_GAME_FILTER,         IDC_GAME_LIST,   IDC_RUN_NOW,           IDC_RUN_AND_SAVE,
    IDC_CREATE_SHORTCUT,     IDC_REREAD_ROMS, IDC_USE_GAME_SETTINGS, IDC_EDIT_GAME_SETTINGS,
    IDC_CONTROLLER_SETTINGS, IDC_USE_TRAINER, IDC_TRAINER_SETTINGS,  IDC_SHOW_OUTPUT,
    IDC_SHOW_RENDERER,       IDC_RUN_SERVER,  IDC_CONNECT_TO_IP,     IDC_SERVER_ADDRESS};
// The buttons under the pages.
constexpr int kAfterPane[] = {IDC_SAVE_CONFIG, IDC_RESTORE_CONFIG, IDC_LOAD_DEFAULTS, IDC_SET_AS_DEFAULT};

// A control that Tab stops at on its own: parts of a combo box or spin box go with their owner.
bool OwnTabStop(QWidget* w, const QWidget* root) {
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
        return false;
    for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return false;
    return true;
}

} // namespace

CLauncherKeyboard::CLauncherKeyboard(QWidget& dialog, CListCtrlEx& list)
    : QObject(&dialog), dialog_(dialog), list_(list) {
    SetTabOrder();
    if (QWidget* filter = GetDlgItem(&dialog_, IDC_GAME_FILTER))
        filter->installEventFilter(this);
}

QList<QWidget*> CLauncherKeyboard::Chain() const {
    QList<QWidget*> chain;
    for (int id : kBeforePane)
        if (QWidget* w = GetDlgItem(&dialog_, id))
            chain << w;
    QWidget* area = GetDlgItem(&dialog_, IDC_RENDERER_AREA);
    if (auto* sheet = area ? area->findChild<QTabWidget*>() : nullptr) {
        // The sheet hands its focus to its tabs.
        chain << sheet;
        if (auto* tabs = sheet->findChild<QTabBar*>())
            chain << tabs;
        // The pages in order, each with its controls in the order it made them (its reading order).
        for (int i = 0; i < sheet->count(); ++i)
            for (QWidget* w : sheet->widget(i)->findChildren<QWidget*>())
                if (OwnTabStop(w, sheet->widget(i)))
                    chain << w;
    }
    for (int id : kAfterPane)
        if (QWidget* w = GetDlgItem(&dialog_, id))
            chain << w;
    return chain;
}

void CLauncherKeyboard::SetTabOrder() {
    const QList<QWidget*> chain = Chain();
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

bool CLauncherKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == GetDlgItem(&dialog_, IDC_GAME_FILTER)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
            // Into the list, onto the first game shown when none is chosen yet.
            list_.setFocus(Qt::TabFocusReason);
            if (list_.GetSelectedRow() < 0 && list_.GetItemCount() > 0)
                list_.SelectRow(0);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
