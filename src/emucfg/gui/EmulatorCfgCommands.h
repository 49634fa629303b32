#pragma once
// The main window's emulator settings commands: the game-specific box IDC_USE_GAME_SETTINGS, the edit button
// IDC_EDIT_GAME_SETTINGS (and context command ID_CTX_GAME_SETTINGS, which reaches it) and the default
// settings command ID_OPTIONS_DEFAULT_SETTINGS.

#include <QObject>

#include <string>

class ILauncherContext;
class QCheckBox;

class CEmulatorCfgCommands : public QObject {
    Q_OBJECT
public:
    explicit CEmulatorCfgCommands(ILauncherContext& window);

    // Connects IDC_USE_GAME_SETTINGS, IDC_EDIT_GAME_SETTINGS and ID_OPTIONS_DEFAULT_SETTINGS.
    void Attach();

    void OnUseGameSettings(bool ticked); // IDC_USE_GAME_SETTINGS clicked
    void OnEditGameSettings();           // IDC_EDIT_GAME_SETTINGS, ID_CTX_GAME_SETTINGS
    void OnDefaultSettings();            // ID_OPTIONS_DEFAULT_SETTINGS

private:
    enum class Outcome { Cancelled, Confirmed, ConfirmedRomFolderChanged };
    // The settings dialog for a game's own option file. OK ticks IDC_USE_GAME_SETTINGS; Cancel puts it back
    // to `before`.
    Outcome RunGameDialog(const std::string& name, bool before);
    QCheckBox* UseGameSettingsBox() const;
    // The selected game's set name; empty (and "No Game Selected" shown) when there is none.
    std::string SelectedGameOrSay() const;

    ILauncherContext& window_;
};
