#pragma once
// The main window's trainer controls: the use-trainer box 1121, the trainer button 1122 and the
// context command 32796 (which reaches 1122's handler even while the button is disabled).

#include <QObject>

class CLauncherDlg;
class QCheckBox;

class CTrainerCommands : public QObject {
    Q_OBJECT
public:
    explicit CTrainerCommands(CLauncherDlg& dialog);

    // Shows box 1121 beside 1122 (the window offers no other way to choose the trainer) and
    // connects both.
    void Attach();

    // The selected game's trainer dialog. True when it was confirmed and stored; box 1121 is then
    // ticked (and the settings marked changed when it was not ticked before).
    bool EditTrainerConfig();

    void OnUseTrainer(bool ticked); // 1121 clicked
    void OnTrainerSettings();       // 1122, 32796

private:
    QCheckBox* UseTrainerBox() const;

    CLauncherDlg& dlg_;
};
