#pragma once
// One line per control: each binding moves one value between a dialog's (or page's) values and
// its control, in both directions, and reports a change of the control as a user edit unless the
// values are being moved into the controls at that moment. Every dialog and page binds its
// controls this way.

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QComboBox;
class QLineEdit;

class CSettingBinder {
public:
    // `context` owns the connections (the page); `edited` is called for every user edit.
    explicit CSettingBinder(QObject* context, std::function<void()> edited = {});

    // A check box for a flag.
    void Check(QAbstractButton* box, bool& value);
    // A check box for a 0/1 number (ticked: 1).
    void Check(QAbstractButton* box, int& value);
    // A checkable menu command for a flag; `changed` runs after a user's trigger has set it.
    void Check(QAction* action, bool& value, std::function<void()> changed = {});
    // A radio pair for a flag: `on` ticked means true.
    void Radio(QAbstractButton* off, QAbstractButton* on, bool& value);
    // A radio pair choosing between two numbers: `first` ticked means `firstValue`, otherwise `secondValue`.
    void Radio(QAbstractButton* first, QAbstractButton* second, int& value, int firstValue, int secondValue);
    // An edit holding the text as typed.
    void Edit(QLineEdit* edit, std::string& value);
    // A list whose value is the zero-based position of its choice (-1: none). For a list with an
    // edit field the position is that of the item the text names exactly.
    void List(QComboBox* list, int& position);

    // Any other control: how the value goes in and how it comes out.
    void Custom(std::function<void()> toControl, std::function<void()> fromControl);

    // Values into the controls (no edit is reported) and out of them.
    void ToControls();
    void FromControls() const;
    // The edit callback, as a control's own signal would call it.
    void NotifyEdited() const { Changed(); }

private:
    void Changed() const;

    struct Binding {
        std::function<void()> toControl;
        std::function<void()> fromControl;
    };
    QObject* context_;
    std::function<void()> edited_;
    std::vector<Binding> bindings_;
    bool loading_ = false;
};
