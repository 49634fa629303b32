#pragma once
// The main window's controller commands: the controller dialog for the selected game (button
// IDC_CONTROLLER_SETTINGS, context item ID_CTX_CONTROLLER) and the favourite combos (menu
// ID_OPTIONS_FAV_COMBOS).

#include "controller/ControllerSettings.h"

#include <QObject>

#include <string>

class ILauncherContext;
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

// Menu ID_OPTIONS_FAV_COMBOS: the favourite combos library on its own.
void RunFavouriteCombos(QWidget* parent, const std::string& programDir);

// The window side: button IDC_CONTROLLER_SETTINGS (which context item ID_CTX_CONTROLLER reaches) on the
// selected game, with the window's use-controller-plug-in flag, and menu ID_OPTIONS_FAV_COMBOS.
class CControllerCommands : public QObject {
    Q_OBJECT
public:
    explicit CControllerCommands(ILauncherContext& window);
    void Attach();

    // The selected row as the controller command sees it; an empty set name when none.
    ControllerGame SelectedGame() const;
    void OnControllerSettings();

private:
    ILauncherContext& window_;
};
