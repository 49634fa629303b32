#pragma once
// The main window's controller commands: the controller dialog for the selected game (button
// 1065, context item 32793) and the favourite combos (menu 32799).

#include "controller/ControllerSettings.h"

#include <string>

class QWidget;

struct ControllerCommandResult {
    bool saved = false;               // the dialog ended with OK and the game's file was written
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
