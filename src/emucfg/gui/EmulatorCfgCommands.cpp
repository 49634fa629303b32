#include "emucfg/gui/EmulatorCfgCommands.h"

#include "app/MessageService.h"
#include "emucfg/gui/EmulatorCfgDlg.h"
#include "launch/gui/GameConfigPane.h"
#include "mainwnd/gui/GameList.h"
#include "mainwnd/gui/LauncherDlg.h"
#include "ui/CtrlId.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

CEmulatorCfgCommands::CEmulatorCfgCommands(CLauncherDlg& dialog) : QObject(&dialog), dlg_(dialog) {}

QCheckBox* CEmulatorCfgCommands::UseGameSettingsBox() const {
    return qobject_cast<QCheckBox*>(GetDlgItem(&dlg_, IDC_USE_GAME_SETTINGS));
}

void CEmulatorCfgCommands::Attach() {
    connect(UseGameSettingsBox(), &QCheckBox::clicked, this, &CEmulatorCfgCommands::OnUseGameSettings);
    connect(static_cast<QPushButton*>(GetDlgItem(&dlg_, IDC_EDIT_GAME_SETTINGS)), &QPushButton::clicked, this,
            &CEmulatorCfgCommands::OnEditGameSettings);
    connect(GetCommand(&dlg_, ID_OPTIONS_DEFAULT_SETTINGS), &QAction::triggered, this,
            &CEmulatorCfgCommands::OnDefaultSettings);
}

std::string CEmulatorCfgCommands::SelectedGameOrSay() const {
    std::string name = dlg_.SelectedSetName();
    // Without a game the dialog would edit the default file under the game switch.
    if (name.empty())
        ShowMessage("No Game Selected");
    return name;
}

void CEmulatorCfgCommands::ReloadCatalogue() {
    dlg_.GameListLogic()->LoadCatalogue();
}

CEmulatorCfgCommands::Outcome CEmulatorCfgCommands::RunGameDialog(const std::string& name, bool before) {
    CEmulatorCfgDlg dialog(dlg_.ProgramDir(), &dlg_);
    dialog.SetConfigName(name);
    if (RunModal(dialog) != QDialog::Accepted) {
        UseGameSettingsBox()->setChecked(before);
        return Outcome::Cancelled;
    }
    UseGameSettingsBox()->setChecked(true);
    return dialog.RomFolderChanged() ? Outcome::ConfirmedRomFolderChanged : Outcome::Confirmed;
}

void CEmulatorCfgCommands::OnUseGameSettings(bool ticked) {
    const std::string name = SelectedGameOrSay();
    if (name.empty()) {
        UseGameSettingsBox()->setChecked(!ticked);
        return;
    }
    bool reload = !ticked;
    if (ticked)
        reload = RunGameDialog(name, false) == Outcome::ConfirmedRomFolderChanged;
    if (CGameConfigPane* pane = dlg_.ConfigPane())
        pane->WriteGameConfigFile(name);
    dlg_.SetSettingsChanged(true);
    // The catalogue is read after the choice is stored, so the ROM check reads the file that applies now.
    if (reload)
        ReloadCatalogue();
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
        dlg_.SetSettingsChanged(true);
    if (outcome == Outcome::ConfirmedRomFolderChanged)
        ReloadCatalogue();
}

void CEmulatorCfgCommands::OnDefaultSettings() {
    CEmulatorCfgDlg dialog(dlg_.ProgramDir(), &dlg_);
    if (RunModal(dialog) == QDialog::Accepted)
        ReloadCatalogue();
}
