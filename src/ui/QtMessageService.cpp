/*
 * Shows a message box for the application's message service. The service's icons and button sets
 * are mapped onto their QMessageBox equivalents, and the box runs through RunModal so a test hook
 * can answer it. The clicked button is then mapped back to a MsgAnswer, and an empty caption falls
 * back to kAppName.
 */
#include "ui/QtMessageService.h"

#include "ui/ModalRunner.h"

#include <QMessageBox>
#include <QString>

namespace {

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Stop:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        return QMessageBox::Ok;
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enumerators, where a lone Ok button is the fallback.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ToQtButton(MsgAnswer answer) {
    switch (answer) {
    case MsgAnswer::Ok:
        return QMessageBox::Ok;
    case MsgAnswer::Cancel:
        return QMessageBox::Cancel;
    case MsgAnswer::Yes:
        return QMessageBox::Yes;
    case MsgAnswer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// What closing the box without a choice (Escape, the window's close button) means.
MsgAnswer EscapeAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgAnswer::Ok;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Cancel;
    case MsgButtons::YesNo:
        return MsgAnswer::No;
    }
    return MsgAnswer::Ok;
}

} // namespace

MsgAnswer QtMessageService::Show(const std::string& text, const std::string& caption, MsgButtons buttons,
                                 MsgIcon icon) {
    QMessageBox box(ToQtIcon(icon), QString::fromStdString(caption.empty() ? std::string(kAppName) : caption),
                    QString::fromStdString(text), ToQtButtons(buttons), parent_);
    // Return presses the default button, while Escape and the window's close button press the
    // escape button.
    box.setDefaultButton(ToQtButton(DefaultAnswer(buttons)));
    box.setEscapeButton(ToQtButton(EscapeAnswer(buttons)));
    RunModal(box);
    // clickedButton() is null when no button was pressed, for example when a hook ends the box
    // with done(code) without clicking. That gives NoButton, so the default branch answers as
    // closing without a choice would.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        return EscapeAnswer(buttons);
    }
}
