/*
 * Ties settings variables to dialog controls through pairs of closures. Each Check, Radio, Edit,
 * List or Custom call records one closure that copies the variable into the control and one that
 * copies it back. ToControls runs every first closure and FromControls every second, both in the
 * order the bindings were added. A control's change signal calls the edited callback, except while
 * ToControls is loading. The variables are captured by reference, so they must outlive every use
 * of the binder.
 */
#include "ui/SettingBinder.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>

CSettingBinder::CSettingBinder(QObject* context, std::function<void()> edited)
    : context_(context), edited_(std::move(edited)) {}

// loading_ keeps the setChecked and setText calls made by ToControls from being reported as user
// edits.
void CSettingBinder::Changed() const {
    if (!loading_ && edited_)
        edited_();
}

void CSettingBinder::Check(QAbstractButton* box, bool& value) {
    box->setCheckable(true);
    bindings_.push_back(
        {[box, &value] { box->setChecked(value); }, [box, &value] { value = box->isChecked(); }});
    // context_ is the receiver, so the connection ends when the context object is destroyed.
    QObject::connect(box, &QAbstractButton::toggled, context_, [this] { Changed(); });
}

void CSettingBinder::Check(QAbstractButton* box, int& value) {
    box->setCheckable(true);
    // Any nonzero int shows as checked, and reading back writes only 0 or 1.
    bindings_.push_back({[box, &value] { box->setChecked(value != 0); },
                         [box, &value] { value = box->isChecked() ? 1 : 0; }});
    QObject::connect(box, &QAbstractButton::toggled, context_, [this] { Changed(); });
}

void CSettingBinder::Check(QAction* action, bool& value, std::function<void()> changed) {
    action->setCheckable(true);
    bindings_.push_back(
        {[action, &value] { action->setChecked(value); }, [action, &value] { value = action->isChecked(); }});
    // A trigger is always the user's: the value flips and the mark shows it.
    QObject::connect(action, &QAction::triggered, context_, [this, action, &value, changed] {
        // The flip starts from the bound variable, not from the action's own toggled state, and
        // the mark is then set to match the variable.
        value = !value;
        action->setChecked(value);
        if (changed)
            changed();
        Changed();
    });
}

void CSettingBinder::Custom(std::function<void()> toControl, std::function<void()> fromControl) {
    bindings_.push_back({std::move(toControl), std::move(fromControl)});
}

void CSettingBinder::Radio(QAbstractButton* off, QAbstractButton* on, bool& value) {
    // A group per pair: two pairs on one page must not exclude each other.
    auto* group = new QButtonGroup(context_);
    // The group is owned by context_, which deletes it, and adding both buttons makes them
    // exclusive within the pair.
    group->addButton(off);
    group->addButton(on);
    bindings_.push_back({[off, on, &value] { (value ? on : off)->setChecked(true); },
                         [on, &value] { value = on->isChecked(); }});
    // Only the on button is watched, because in an exclusive pair it toggles on every switch in
    // either direction.
    QObject::connect(on, &QAbstractButton::toggled, context_, [this] { Changed(); });
}

void CSettingBinder::Radio(QAbstractButton* first, QAbstractButton* second, int& value, int firstValue,
                           int secondValue) {
    auto* group = new QButtonGroup(context_);
    group->addButton(first);
    group->addButton(second);
    // A value equal to neither firstValue nor secondValue checks the second button.
    bindings_.push_back({[=, &value] { (value == firstValue ? first : second)->setChecked(true); },
                         [=, &value] { value = first->isChecked() ? firstValue : secondValue; }});
    QObject::connect(first, &QAbstractButton::toggled, context_, [this] { Changed(); });
}

void CSettingBinder::Edit(QLineEdit* edit, std::string& value) {
    bindings_.push_back({[edit, &value] { edit->setText(QString::fromStdString(value)); },
                         [edit, &value] { value = edit->text().toStdString(); }});
    QObject::connect(edit, &QLineEdit::textChanged, context_, [this] { Changed(); });
}

void CSettingBinder::List(QComboBox* list, int& position) {
    bindings_.push_back({[list, &position] {
                             // A position outside the list, such as -1 or one past the last item,
                             // shows no selection, and an editable list also gets an empty edit
                             // text.
                             const bool inList = position >= 0 && position < list->count();
                             list->setCurrentIndex(inList ? position : -1);
                             if (!inList && list->isEditable())
                                 list->setEditText(QString());
                         },
                         [list, &position] {
                             // An editable list reads its typed text back as a position, and text
                             // that matches no item exactly gives -1.
                             position = list->isEditable()
                                            ? list->findText(list->currentText(), Qt::MatchExactly)
                                            : list->currentIndex();
                         }});
    QObject::connect(list, &QComboBox::currentIndexChanged, context_, [this] { Changed(); });
    if (list->isEditable())
        QObject::connect(list, &QComboBox::editTextChanged, context_, [this] { Changed(); });
}

void CSettingBinder::ToControls() {
    loading_ = true;
    for (const Binding& b : bindings_)
        b.toControl();
    loading_ = false;
}

void CSettingBinder::FromControls() const {
    for (const Binding& b : bindings_)
        b.fromControl();
}
