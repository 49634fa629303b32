#include "controller/gui/ControllerCommands.h"

#include "controller/gui/ControllerDlg.h"
#include "controller/gui/FavCombos.h"
#include "ui/ModalRunner.h"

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
    result.useControllerPlugin = dialog.UseControllerPlugin();
    result.flagChanged = result.useControllerPlugin != useControllerPlugin;
    result.saved = SaveControllerSettings(programDir, game, dialog.Settings());
    return result;
}

void RunFavouriteCombos(QWidget* parent, const std::string& programDir) {
    CFavCombos favourites(programDir, parent);
    RunModal(favourites);
}
