#pragma once
// One line per control: each binding moves one setting between a page's values and its control,
// in both directions, and reports a change of the control as a user edit unless the values are
// being moved into the controls at that moment.

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;

class CSettingBinder {
public:
    // `context` owns the connections (the page); `edited` is called for every user edit.
    CSettingBinder(QObject* context, std::function<void()> edited);

    // A check box for a 0/1 setting.
    void Check(QAbstractButton* box, bool& value);
    // A radio pair for a flag: `on` ticked means true.
    void Radio(QAbstractButton* off, QAbstractButton* on, bool& value);
    // A radio pair choosing between two numbers: `first` ticked means `firstValue`, otherwise `secondValue`.
    void Radio(QAbstractButton* first, QAbstractButton* second, int& value, int firstValue, int secondValue);
    // An edit holding the text as typed.
    void Edit(QLineEdit* edit, std::string& value);
    // A list whose value is the zero-based position of its choice (-1: none). For a list with an
    // edit field the position is that of the item the text names exactly.
    void List(QComboBox* list, int& position);

    // Values into the controls (no edit is reported) and out of them.
    void ToControls();
    void FromControls() const;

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
