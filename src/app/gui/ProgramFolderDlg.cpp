/*
 * A modal dialog that asks for the folder holding the emulator: a path field with a browse button,
 * and a label explaining why a folder was refused. accept checks the typed path with
 * WhyNotProgramFolder. On refusal the dialog stays open with the reason shown. Only an accepted
 * folder is stored in folder_, made absolute, cleaned and ending in kPathSep, for the caller to
 * read.
 */
#include "app/gui/ProgramFolderDlg.h"

#include "app/ProgramFolder.h"
#include "platform/ProgramDirectory.h"
#include "ui/ButtonRow.h"
#include "ui/CtrlId.h"
#include "ui/DialogText.h"
#include "ui/ResourceIds.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CProgramFolderDlg::CProgramFolderDlg(const std::string& start, const std::string& reason, QWidget* parent)
    : QDialog(parent) {
    setCtrlId(this, IDD_PROGRAM_FOLDER);
    setWindowTitle(QStringLiteral("KiVoGUI"));

    auto* heading =
        new QLabel(QStringLiteral("Choose the folder that holds %1").arg(EmulatorExecutableName()), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    reason_ = new QLabel(this);
    setCtrlId(reason_, IDC_PROGRAM_FOLDER_REASON);
    reason_->setWordWrap(true);
    reason_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    reason_->setAccessibleName(QStringLiteral("Why the folder cannot be used"));

    auto* label = new QLabel(QStringLiteral("&Folder:"), this);
    path_ = new QLineEdit(Q(start), this);
    setCtrlId(path_, IDC_PROGRAM_FOLDER_PATH);
    path_->setAccessibleName(QStringLiteral("Folder"));
    path_->setMinimumWidth(360);
    label->setBuddy(path_);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    setCtrlId(browse, IDC_PROGRAM_FOLDER_BROWSE);
    // Browse never becomes the default button when it has focus, so Enter does not open the file
    // dialog.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &CProgramFolderDlg::OnBrowse);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(path_, 1);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    auto* about = new QLabel(QStringLiteral("KiVoGUI keeps its settings and its catalogue in the emulator's "
                                            "folder. The folder is remembered for the next start."),
                             this);
    about->setWordWrap(true);
    layout->addWidget(about);
    layout->addWidget(reason_);
    layout->addLayout(row);
    layout->addStretch();
    const DialogButtons buttons = AddButtonBox(this, layout, {.okDefault = false});
    setTabOrder(path_, browse);
    setTabOrder(browse, buttons.ok);
    setTabOrder(buttons.ok, buttons.cancel);

    // With an empty reason the label is hidden from the start, through the same path used for
    // later refusals.
    ShowReason(Q(reason));
    path_->setFocus();
    path_->selectAll();
}

void CProgramFolderDlg::ShowReason(const QString& text) {
    reason_->setText(text);
    reason_->setAccessibleDescription(text);
    reason_->setVisible(!text.isEmpty());
    // Resizes the dialog to fit the label after it is filled, emptied, shown or hidden.
    adjustSize();
}

void CProgramFolderDlg::OnBrowse() {
    const QString dir = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Choose the folder that holds %1").arg(EmulatorExecutableName()), path_->text());
    // An empty result means the file dialog was cancelled, and the field keeps its text.
    if (!dir.isEmpty())
        path_->setText(QDir::toNativeSeparators(dir));
}

void CProgramFolderDlg::accept() {
    const QString text = path_->text().trimmed();
    // Relative text is resolved against the current working directory and cleaned, so
    // "emu/../kivo" typed in /home/u becomes /home/u/kivo. An empty field stays empty and goes to
    // WhyNotProgramFolder as such.
    std::string dir = text.isEmpty() ? std::string()
                                     : QDir::cleanPath(QDir::current().absoluteFilePath(text)).toStdString();
    // After a refusal the focus returns to the field with its text selected, so the user can
    // retype at once.
    if (std::optional<std::string> why = WhyNotProgramFolder(dir)) {
        ShowReason(QStringLiteral("This folder cannot be used: %1.").arg(Q(*why)));
        path_->setFocus();
        path_->selectAll();
        return;
    }
    // folder_ ends in kPathSep whether or not the typed path did, because cleanPath strips a
    // trailing separator.
    if (dir.back() != kPathSep)
        dir += kPathSep;
    folder_ = dir;
    QDialog::accept();
}
