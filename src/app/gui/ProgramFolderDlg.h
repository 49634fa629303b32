#pragma once
// The program folder chooser: asks for the folder that holds `kivo`, at the first start of an
// installed front end and from the File menu. OK accepts only a folder holding an executable
// `kivo`; otherwise the dialog stays open and says why.

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;

class CProgramFolderDlg : public QDialog {
    Q_OBJECT
public:
    // `start`: the folder shown first; `reason`: why the dialog is shown again (a remembered
    // folder that no longer holds `kivo`), empty at a first start.
    CProgramFolderDlg(const std::string& start, const std::string& reason, QWidget* parent = nullptr);

    // The accepted folder, with a trailing separator.
    const std::string& Folder() const { return folder_; }

    void accept() override;

private:
    void OnBrowse();
    void ShowReason(const QString& text);

    QLineEdit* path_;
    QLabel* reason_;
    std::string folder_;
};
