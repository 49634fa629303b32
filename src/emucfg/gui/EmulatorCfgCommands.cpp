/*
 * Connects the main window's game-settings checkbox, edit button and default-settings menu item to
 * the emulator configuration dialog. Each handler gets the selected game, runs the dialog modally,
 * keeps the checkbox in step with the outcome, and reloads the catalogue when the applicable ROM
 * folder may have changed. Attach must run once the window's controls exist, since they are looked
 * up by id.
 */
#include "emucfg/gui/EmulatorCfgCommands.h"

#include "app/MessageService.h"
#include "emucfg/gui/EmulatorCfgDlg.h"
#include "ui/CtrlId.h"
#include "ui/LauncherContext.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

CEmulatorCfgCommands::CEmulatorCfgCommands(ILauncherContext& window)
    : QObject(window.DialogParent()), window_(window) {}

QCheckBox* CEmulatorCfgCommands::UseGameSettingsBox() const {
    return qobject_cast<QCheckBox*>(GetDlgItem(window_.DialogParent(), IDC_USE_GAME_SETTINGS));
}

void CEmulatorCfgCommands::Attach() {
    connect(UseGameSettingsBox(), &QCheckBox::clicked, this, &CEmulatorCfgCommands::OnUseGameSettings);
    connect(static_cast<QPushButton*>(GetDlgItem(window_.DialogParent(), IDC_EDIT_GAME_SETTINGS)),
            &QPushButton::clicked, this, &CEmulatorCfgCommands::OnEditGameSettings);
    connect(GetCommand(window_.DialogParent(), ID_OPTIONS_DEFAULT_SETTINGS), &QAction::triggered, this,
            &CEmulatorCfgCommands::OnDefaultSettings);
}

std::string CEmulatorCfgCommands::SelectedGameOrSay() const {
    std::string name = window_.SelectedSetName();
    // Without a game the dialog would edit the default file under the game switch.
    if (name.empty())
        ShowMessage("No Game Selected");
    return name;
}

CEmulatorCfgCommands::Outcome CEmulatorCfgCommands::RunGameDialog(const std::string& name, bool before) {
    CEmulatorCfgDlg dialog(window_.ProgramDir(), window_.DialogParent());
    dialog.SetConfigName(name);
    if (RunModal(dialog) != QDialog::Accepted) {
        // On cancel the box returns to its state before the click.
        UseGameSettingsBox()->setChecked(before);
        return Outcome::Cancelled;
    }
    UseGameSettingsBox()->setChecked(true);
    return dialog.RomFolderChanged() ? Outcome::ConfirmedRomFolderChanged : Outcome::Confirmed;
}

void CEmulatorCfgCommands::OnUseGameSettings(bool ticked) {
    const std::string name = SelectedGameOrSay();
    if (name.empty()) {
        // Undo the click, since clicked() has already toggled the box.
        UseGameSettingsBox()->setChecked(!ticked);
        return;
    }
    // Unticking always reloads, since the default file may name another ROM folder; ticking
    // reloads only when the dialog changed the folder.
    bool reload = !ticked;
    if (ticked)
        reload = RunGameDialog(name, false) == Outcome::ConfirmedRomFolderChanged;
    IShownConfig& config = window_.ShownConfig();
    // Runs after the dialog, so the box already has its final state, also when the dialog was
    // cancelled.
    config.WriteConfigFile(name);
    config.MarkChanged();
    // The catalogue is read after the choice is stored, so the ROM check reads the file that applies now.
    if (reload)
        window_.ReloadCatalogue();
}

void CEmulatorCfgCommands::OnEditGameSettings() {
    const std::string name = SelectedGameOrSay();
    if (name.empty())
        return;
    const bool before = UseGameSettingsBox()->isChecked();
    const Outcome outcome = RunGameDialog(name, before);
    if (outcome == Outcome::Cancelled)
        return;
    // A newly ticked box is a change of the game's configuration like any other.
    if (!before)
        window_.ShownConfig().MarkChanged();
    if (outcome == Outcome::ConfirmedRomFolderChanged)
        window_.ReloadCatalogue();
}

void CEmulatorCfgCommands::OnDefaultSettings() {
    CEmulatorCfgDlg dialog(window_.ProgramDir(), window_.DialogParent());
    // No configuration name is set here, unlike in RunGameDialog.
    if (RunModal(dialog) == QDialog::Accepted)
        window_.ReloadCatalogue();
}
