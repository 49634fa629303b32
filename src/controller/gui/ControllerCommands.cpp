#include "controller/gui/ControllerCommands.h"

#include "catalogue/GameRows.h"
#include "controller/gui/ControllerDlg.h"
#include "controller/gui/FavCombos.h"
#include "launch/gui/GameConfigPane.h"
#include "mainwnd/gui/LauncherDlg.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"

#include <QAction>
#include <QPushButton>

ControllerCommandResult RunControllerCommand(QWidget* parent, const std::string& programDir,
                                             const ControllerGame& game, bool useControllerPlugin) {
    ControllerCommandResult result;
    result.useControllerPlugin = useControllerPlugin;
    ControllerLoadResult loaded = LoadControllerSettings(programDir, game);
    if (loaded.status == ControllerLoadStatus::NoGame) {
        result.useControllerPlugin = false;
        result.flagChanged = useControllerPlugin;
        return result;
    }
    if (loaded.status != ControllerLoadStatus::Loaded)
        return result;

    CControllerDlg dialog(programDir, game, std::move(loaded.settings), useControllerPlugin, parent);
    if (RunModal(dialog) != QDialog::Accepted)
        return result;
    result.accepted = true;
    result.useControllerPlugin = dialog.UseControllerPlugin();
    result.flagChanged = result.useControllerPlugin != useControllerPlugin;
    result.saved = SaveControllerSettings(programDir, game, dialog.Settings());
    return result;
}

void RunFavouriteCombos(QWidget* parent, const std::string& programDir) {
    CFavCombos favourites(programDir, parent);
    RunModal(favourites);
}

CControllerCommands::CControllerCommands(CLauncherDlg& dialog) : QObject(&dialog), dlg_(dialog) {}

void CControllerCommands::Attach() {
    connect(static_cast<QPushButton*>(GetDlgItem(&dlg_, IDC_CONTROLLER_SETTINGS)), &QPushButton::clicked,
            this, &CControllerCommands::OnControllerSettings);
    connect(GetCommand(&dlg_, ID_OPTIONS_FAV_COMBOS), &QAction::triggered, this,
            [this] { RunFavouriteCombos(&dlg_, dlg_.ProgramDir()); });
}

ControllerGame CControllerCommands::SelectedGame() const {
    ControllerGame game;
    game.setName = dlg_.SelectedSetName();
    if (game.setName.empty())
        return game;
    const CListCtrlEx* list = dlg_.GameList();
    const int row = list->GetSelectedRow();
    game.description = list->GetItemText(row, static_cast<int>(GameColumn::Description));
    game.board = list->GetItemText(row, static_cast<int>(GameColumn::System));
    return game;
}

void CControllerCommands::OnControllerSettings() {
    CGameConfigPane* pane = dlg_.ConfigPane();
    const ControllerGame game = SelectedGame();
    const ControllerCommandResult r =
        RunControllerCommand(&dlg_, dlg_.ProgramDir(), game, pane->UseController());
    if (game.setName.empty()) {
        pane->SetUseController(false);
        return;
    }
    if (!r.accepted)
        return;
    if (r.flagChanged) {
        pane->SetUseController(r.useControllerPlugin);
        dlg_.SetSettingsChanged(true);
    }
    // The game's front-end file records whether it uses the plug-in.
    pane->WriteGameConfigFile(pane->ConfigName());
}
