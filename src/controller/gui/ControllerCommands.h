#pragma once
// The main window's controller commands: the controller dialog for the selected game (button
// 1065, context item 32793) and the favourite combos (menu 32799).

#include <string>

class QWidget;

// Menu 32799: the favourite combos library on its own.
void RunFavouriteCombos(QWidget* parent, const std::string& programDir);
