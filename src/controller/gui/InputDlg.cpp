/*
 * A prompt with one line edit above OK / Cancel; the caller runs it and reads Text() afterwards.
 */
#include "controller/gui/InputDlg.h"

#include "ui/CtrlId.h"
#include "ui/ResourceIds.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CInputDlg::CInputDlg(const QString& title, const QString& text, QWidget* parent) : QDialog(parent) {
    setCtrlId(this, IDD_INPUT);
    if (!title.isEmpty())
        setWindowTitle(title);
    edit_ = new QLineEdit(text, this);
    setCtrlId(edit_, IDC_INPUT_TEXT);
    // With no title the edit still gets a spoken name.
    edit_->setAccessibleName(title.isEmpty() ? QStringLiteral("Name") : title);
    // About 32 average characters wide, so a name fits without scrolling.
    edit_->setMinimumWidth(edit_->fontMetrics().averageCharWidth() * 32);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("확인"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(tr("취소"), QDialogButtonBox::RejectRole);
    setCtrlId(ok, IDOK);
    setCtrlId(cancel, IDCANCEL);
    // Enter in the edit accepts.
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
    // Typing replaces the initial text.
    edit_->selectAll();
}

QString CInputDlg::Text() const {
    return edit_->text();
}
