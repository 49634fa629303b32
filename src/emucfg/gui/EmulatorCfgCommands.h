#pragma once
// The main window's emulator settings commands: the game-specific box 1041, the edit button 1043
// (and context command 32794, which reaches it) and the default settings command 32772.

#include <QObject>

#include <string>

class CLauncherDlg;
class QCheckBox;

class CEmulatorCfgCommands : public QObject {
    Q_OBJECT
public:
    explicit CEmulatorCfgCommands(CLauncherDlg& dialog);

    // Connects 1041, 1043 and 32772.
    void Attach();

    void OnUseGameSettings(bool ticked); // 1041 clicked
    void OnEditGameSettings();           // 1043, 32794
    void OnDefaultSettings();            // 32772

private:
    enum class Outcome { Cancelled, Confirmed, ConfirmedRomFolderChanged };
    // The settings dialog for a game's own option file. OK ticks 1041; Cancel puts it back to `before`.
    Outcome RunGameDialog(const std::string& name, bool before);
    QCheckBox* UseGameSettingsBox() const;
    // The selected game's set name; empty (and "No Game Selected" shown) when there is none.
    std::string SelectedGameOrSay() const;
    void ReloadCatalogue();

    CLauncherDlg& dlg_;
};
