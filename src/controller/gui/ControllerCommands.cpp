/*
 * Runs the controller dialog for the game selected in the main window and reports the result.
 * RunControllerCommand loads the game's settings, runs CControllerDlg on them and saves them on
 * OK, returning what happened in a ControllerCommandResult. CControllerCommands connects the
 * settings button and the favourites menu action of the window's dialog parent. It builds a
 * ControllerGame from the selected row, passes in the window's use-controller flag, and writes the
 * shown front-end config afterwards.
 */
#include "controller/gui/ControllerCommands.h"

#include "catalogue/GameRows.h"
#include "controller/gui/ControllerDlg.h"
#include "controller/gui/FavCombos.h"
#include "launch/GameConfig.h"
#include "ui/CtrlId.h"
#include "ui/LauncherContext.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"

#include <QAction>
#include <QPushButton>

ControllerCommandResult RunControllerCommand(QWidget* parent, const std::string& programDir,
                                             const ControllerGame& game, bool useControllerPlugin) {
    ControllerCommandResult result;
    result.useControllerPlugin = useControllerPlugin;
    ControllerLoadResult loaded = LoadControllerSettings(programDir, game);
    // With no game the flag is cleared, and it counts as changed only if it was set: given true,
    // the result is false with flagChanged true.
    if (loaded.status == ControllerLoadStatus::NoGame) {
        result.useControllerPlugin = false;
        result.flagChanged = useControllerPlugin;
        return result;
    }
    // Any other failed load returns the flag as given, with accepted false and nothing written.
    if (loaded.status != ControllerLoadStatus::Loaded)
        return result;

    CControllerDlg dialog(programDir, game, std::move(loaded.settings), useControllerPlugin, parent);
    if (RunModal(dialog) != QDialog::Accepted)
        return result;
    result.accepted = true;
    result.useControllerPlugin = dialog.UseControllerPlugin();
    // The change is reported even when the save below fails; saved tells the two cases apart.
    result.flagChanged = result.useControllerPlugin != useControllerPlugin;
    result.saved = SaveControllerSettings(programDir, game, dialog.Settings());
    return result;
}

void RunFavouriteCombos(QWidget* parent, const std::string& programDir) {
    CFavCombos favourites(programDir, parent);
    RunModal(favourites);
}

CControllerCommands::CControllerCommands(ILauncherContext& window)
    : QObject(window.DialogParent()), window_(window) {}

void CControllerCommands::Attach() {
    QWidget* dialog = window_.DialogParent();
    connect(static_cast<QPushButton*>(GetDlgItem(dialog, IDC_CONTROLLER_SETTINGS)), &QPushButton::clicked,
            this, &CControllerCommands::OnControllerSettings);
    connect(GetCommand(dialog, ID_OPTIONS_FAV_COMBOS), &QAction::triggered, this,
            [this] { RunFavouriteCombos(window_.DialogParent(), window_.ProgramDir()); });
}

ControllerGame CControllerCommands::SelectedGame() const {
    ControllerGame game;
    game.setName = window_.SelectedSetName();
    // With no selected set, no row is read and description and board stay empty.
    if (game.setName.empty())
        return game;
    // A non-empty set name is taken to mean that a game row is selected.
    const GameRow* row = window_.SelectedGame();
    game.description = row->description;
    game.board = row->system;
    return game;
}

void CControllerCommands::OnControllerSettings() {
    IShownConfig& config = window_.ShownConfig();
    const ControllerGame game = SelectedGame();
    const ControllerCommandResult r = RunControllerCommand(window_.DialogParent(), window_.ProgramDir(), game,
                                                           config.Flags().useController);
    // With no set selected, the window's flag is cleared whatever the dialog returned.
    if (game.setName.empty()) {
        config.SetUseController(false);
        return;
    }
    // A cancelled dialog changes nothing in the front-end config.
    if (!r.accepted)
        return;
    // The config is marked changed only when the flag itself differs.
    if (r.flagChanged) {
        config.SetUseController(r.useControllerPlugin);
        config.MarkChanged();
    }
    // The game's front-end file records whether it uses the plug-in.
    config.WriteConfigFile(config.ConfigName());
}
