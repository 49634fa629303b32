#pragma once
// The window's side of the program folder: the chooser at start-up when neither the command
// line, the executable's folder nor the remembered folder gives one, and the File menu's
// command that moves the window to another folder.

#include <optional>
#include <string>

class QWidget;

// Runs the chooser (through the modal runner) starting at `start`, with `reason` shown when it
// is not empty. On OK the folder is remembered; when it cannot be, the user is told once per
// run. nullopt on Cancel.
std::optional<std::string> ChooseProgramFolder(QWidget* parent, const std::string& start,
                                               const std::string& reason);

// Start-up's program directory: --program-dir, the executable's folder when `kivo` is there,
// the remembered folder, else the chooser when `mayAsk`. nullopt when none was found or chosen.
std::optional<std::string> ProgramFolderForWindow(const std::string& executableDir, bool mayAsk);

// The File menu's command of the main window, whose program directory is `programDir`: on OK
// the choice is remembered and the window closes, to be run again by start-up on the new folder.
void OnChooseProgramFolder(QWidget* window, const std::string& programDir);

// The folder the File menu's command chose, once; nullopt when none is pending.
std::optional<std::string> TakeProgramFolderSwitch();
