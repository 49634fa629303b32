#pragma once
// The main window's launch commands: run now (IDC_RUN_NOW, ID_FILE_RUN_WITHOUT_SAVING,
// ID_CTX_RUN_WITHOUT_SAVING), run and save (IDC_RUN_AND_SAVE, ID_FILE_SAVE_AND_RUN, ID_CTX_SAVE_AND_RUN,
// a double click on a row) and the desktop shortcut (IDC_CREATE_SHORTCUT). They read the window's
// state at the moment of the command, hand it to the core launch, hide the window while the
// emulator runs and show its captured output afterwards.

#include "launch/LaunchSequences.h"

#include <QObject>

#include <string>

class CBackgroundRunner;
class ILauncherContext;

class CLaunchCommands : public QObject {
    Q_OBJECT
public:
    // Connects itself to the window's buttons IDC_RUN_NOW, IDC_RUN_AND_SAVE and IDC_CREATE_SHORTCUT
    // (the menu and context commands and the double click reach those buttons).
    explicit CLaunchCommands(ILauncherContext& window);

    // What a launch from the window would use now: the selected row, the shown configuration,
    // the network controls, IDC_SHOW_OUTPUT and "WriteLogOnShowOutput".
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

    ILauncherContext& window_;
    bool running_ = false;
};
