#pragma once
// The main window's controller commands: the controller dialog for the selected game (button
// 1065, context item 32793) and the favourite combos (menu 32799).

#include "controller/ControllerSettings.h"

#include <QObject>

#include <string>

class CLauncherDlg;
class QWidget;

struct ControllerCommandResult {
    bool accepted = false;            // the dialog ended with OK
    bool saved = false;               // ... and the game's file was written
    bool useControllerPlugin = false; // the game's use-controller-plug-in flag after the command
    bool flagChanged = false;         // ... which differs from the one given
};

// Opens the game's controller file (or its board's defaults, created when missing), runs the
// controller dialog on it and writes the game's file on OK. With no game ("No game selected")
// the flag comes back cleared.
ControllerCommandResult RunControllerCommand(QWidget* parent, const std::string& programDir,
                                             const ControllerGame& game, bool useControllerPlugin);

// Menu 32799: the favourite combos library on its own.
void RunFavouriteCombos(QWidget* parent, const std::string& programDir);

// The window side: button 1065 (which context item 32793 reaches) on the selected game, with
// the window's use-controller-plug-in flag, and menu 32799.
class CControllerCommands : public QObject {
    Q_OBJECT
public:
    explicit CControllerCommands(CLauncherDlg& dialog);
    void Attach();

    // The selected row as the controller command sees it; an empty set name when none.
    ControllerGame SelectedGame() const;
    void OnControllerSettings();

private:
    CLauncherDlg& dlg_;
};
