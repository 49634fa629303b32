#pragma once
// The main window's launch commands: run now (1001, 32783, 32790), run and save (1006, 32773,
// 32791, a double click on a row) and the desktop shortcut (1216). They read the window's state
// at the moment of the command, hand it to the core launch, hide the window while the emulator
// runs and show its captured output afterwards.

#include "launch/LaunchSequences.h"

#include <QObject>

#include <string>

class CBackgroundRunner;
class CLauncherDlg;

class CLaunchCommands : public QObject {
    Q_OBJECT
public:
    // Connects itself to the buttons 1001, 1006 and 1216 of `dialog` (the menu and context
    // commands and the double click reach those buttons).
    explicit CLaunchCommands(CLauncherDlg& dialog);

    // What a launch from the window would use now: the selected row, the shown configuration,
    // the network controls, 1033 and "WriteLogOnShowOutput".
    LaunchWindowState CollectState() const;

    // Up while an emulator started from the window runs.
    bool IsRunning() const { return running_; }

    void OnRunNow();
    void OnRunAndSave();
    void OnCreateShortcut();

    // Writes program directory + "KiVoGUI.png" from the window icon when no such file is there,
    // so the desktop launcher that names it shows a picture. False when it could not be written.
    bool EnsureShortcutIcon() const;

private:
    // Commands wait while the catalogue loads or an emulator runs.
    bool Ready() const;
    // Hide the window and hold the instance guard's raises while the emulator runs.
    LaunchHooks Hooks(const CBackgroundRunner& runner);

    CLauncherDlg& dlg_;
    bool running_ = false;
    bool rolloverWasActive_ = false;
};
