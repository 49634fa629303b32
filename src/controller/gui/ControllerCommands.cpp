#include "controller/gui/ControllerCommands.h"

#include "controller/gui/FavCombos.h"
#include "ui/ModalRunner.h"

void RunFavouriteCombos(QWidget* parent, const std::string& programDir) {
    CFavCombos favourites(programDir, parent);
    RunModal(favourites);
}
