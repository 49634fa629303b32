#pragma once
// The one-line name prompt (resource IDD_INPUT): an edit and OK / Cancel.

#include <QDialog>

class QLineEdit;

class CInputDlg : public QDialog {
    Q_OBJECT
public:
    // The window title is `title` when it is not empty; the edit starts with `text`.
    CInputDlg(const QString& title, const QString& text, QWidget* parent = nullptr);

    QString Text() const;

private:
    QLineEdit* edit_;
};
