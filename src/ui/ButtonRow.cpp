/*
 * Builds a dialog's closing buttons in one of two ways: AddButtonRow lays out plain push buttons
 * in a row of its own, while AddButtonBox hands them to a QDialogButtonBox that orders them for
 * the platform. Both tag OK with IDOK and Cancel with IDCANCEL so GetDlgItem finds them. Both
 * return the created buttons so the caller can wire them further.
 */
#include "ui/ButtonRow.h"

#include "ui/CtrlId.h"
#include "ui/ResourceIds.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace {

// Marked for extraction under the "ButtonRow" context. Text translates them when each button is
// created, so a later language change does not relabel buttons that already exist.
constexpr const char* kOkText = QT_TRANSLATE_NOOP("ButtonRow", "확인");
constexpr const char* kCancelText = QT_TRANSLATE_NOOP("ButtonRow", "취소");

QString Text(const char* source) {
    return QCoreApplication::translate("ButtonRow", source);
}

} // namespace

DialogButtons AddButtonRow(QDialog* dialog, QBoxLayout* into, const ButtonRowOptions& options) {
    DialogButtons b;
    b.ok = new QPushButton(Text(kOkText), dialog);
    setCtrlId(b.ok, IDOK);
    if (!options.okAutoDefault)
        b.ok->setAutoDefault(false);
    b.ok->setDefault(true);
    if (options.cancel) {
        b.cancel = new QPushButton(Text(kCancelText), dialog);
        setCtrlId(b.cancel, IDCANCEL);
        b.cancel->setAutoDefault(false);
    }

    auto* row = new QHBoxLayout;
    for (QWidget* w : options.leading)
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(b.ok);
    if (b.cancel)
        row->addWidget(b.cancel);
    into->addLayout(row);

    // With okAccepts off, nothing here connects OK; the caller must call accept itself.
    if (options.okAccepts)
        QObject::connect(b.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    if (b.cancel)
        QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return b;
}

DialogButtons AddButtonBox(QDialog* dialog, QBoxLayout* into, const ButtonBoxOptions& options) {
    DialogButtons b;
    QDialogButtonBox* box = nullptr;
    // Own texts: addButton gives plain buttons in the accept and reject roles. Otherwise the box
    // creates its standard buttons with their own texts.
    if (options.ownTexts) {
        box = new QDialogButtonBox(dialog);
        b.ok = box->addButton(Text(kOkText), QDialogButtonBox::AcceptRole);
        if (options.cancel)
            b.cancel = box->addButton(Text(kCancelText), QDialogButtonBox::RejectRole);
    } else {
        box = new QDialogButtonBox(
            options.cancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok, dialog);
        b.ok = box->button(QDialogButtonBox::Ok);
        if (options.cancel)
            b.cancel = box->button(QDialogButtonBox::Cancel);
    }
    setCtrlId(b.ok, IDOK);
    if (b.cancel)
        setCtrlId(b.cancel, IDCANCEL);
    // An okText overrides either kind of OK, including the own "확인".
    if (!options.okText.isEmpty())
        b.ok->setText(options.okText);
    if (options.okDefault)
        b.ok->setDefault(true);
    // Accept and reject go through the box's signals, which any button in the matching role
    // raises.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    into->addWidget(box);
    return b;
}
