/*
 * Puts a line edit in the top strip of the game list's rectangle and passes every change of its
 * text to the given callback. The constructor moves the list's top edge down by the edit's height
 * plus a gap. Place() then keeps the edit just above the list, and the event filter calls Place()
 * again whenever the list moves or resizes. The Find key sequence focuses the edit and selects its
 * text, and a bare Escape in the dialog or the edit clears it, which reaches the callback through
 * textChanged.
 */
#include "mainwnd/gui/GameListFilter.h"

#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"
#include "ui/Translation.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

namespace {
constexpr int kGap = 2; // between the box and the list
}

CGameListFilter::CGameListFilter(QWidget& dialog, CListCtrlEx& list,
                                 std::function<void(const QString&)> apply)
    : QObject(&dialog), dialog_(dialog), list_(list), edit_(new QLineEdit(&dialog)),
      apply_(std::move(apply)) {
    setCtrlId(edit_, IDC_GAME_FILTER);
    SetTrText(edit_, "CGameListFilter", QT_TR_NOOP("게임 찾기 (Ctrl+F)"), TrRole::Placeholder);
    SetTrText(edit_, "CGameListFilter", QT_TR_NOOP("게임 찾기"), TrRole::AccessibleName);
    edit_->setClearButtonEnabled(true);
    // The box takes the top of the list's rectangle, so the window keeps its layout.
    const int h = edit_->sizeHint().height();
    const QRect r = list_.geometry();
    // With a 20-pixel size hint and the list at y 10, the list now starts at y 32 and Place() puts
    // the box at 32 - 20 - 2 = 10.
    list_.setGeometry(r.adjusted(0, h + kGap, 0, 0));
    Place();
    edit_->show();
    QWidget::setTabOrder(edit_, &list_);

    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // An empty std::function is skipped, so the box then only holds text.
        if (apply_)
            apply_(text);
    });
    // Parented to the dialog, so the shortcut works from any control in the window.
    auto* find = new QShortcut(QKeySequence::Find, &dialog_);
    connect(find, &QShortcut::activated, this, [this] {
        edit_->setFocus(Qt::ShortcutFocusReason);
        edit_->selectAll();
    });
    list_.installEventFilter(this);
    dialog_.installEventFilter(this);
    edit_->installEventFilter(this);
}

void CGameListFilter::Clear() {
    edit_->clear();
}

void CGameListFilter::Place() {
    const int h = edit_->sizeHint().height();
    const QRect r = list_.geometry();
    edit_->setGeometry(r.left(), r.top() - h - kGap, r.width(), h);
}

bool CGameListFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &list_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        Place();
        // False lets the list handle its own move or resize as usual.
        return false;
    }
    // Escape clears the filter; it never reaches the dialog, where it would end the program.
    if ((watched == &dialog_ || watched == edit_) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            Clear();
            // True consumes the key; Escape with any modifier passes on unchanged.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
