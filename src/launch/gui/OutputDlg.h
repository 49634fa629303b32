#pragma once
// The emulator's captured output after a run: a window captioned with the application name whose
// text can be selected, copied and scrolled, with an OK button. An emulator may print megabytes,
// which a message box would stretch off the screen and a text editor would take seconds to lay out.

#include <QDialog>

#include <string>

class COutputView;

class COutputDlg : public QDialog {
    Q_OBJECT
public:
    explicit COutputDlg(const std::string& output, QWidget* parent = nullptr);

    COutputView* TextView() const { return text_; }

    // The output as shown: its bytes decoded as UTF-8 (invalid sequences replaced), CR LF and
    // lone CR as line feeds, so the emulator's Windows-style lines show without stray marks.
    static QString DisplayText(const std::string& output);

private:
    COutputView* text_ = nullptr;
};

// Shows `output` in a COutputDlg over `parent` and waits for OK.
void ShowEmulatorOutput(const std::string& output, QWidget* parent);
