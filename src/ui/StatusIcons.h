#pragma once
// The program's drawn icons: the three ROM status icons (correct IDI_ROM_CORRECT, missing IDI_ROM_MISSING,
// incomplete IDI_ROM_INCOMPLETE) shared by the game list and the about dialog's legend, and the window icon
// (IDR_MAINFRAME).

#include <QIcon>
#include <QList>

// The status icon of resource `id` (IDI_ROM_CORRECT, IDI_ROM_MISSING or IDI_ROM_INCOMPLETE); a null icon for
// any other id.
QIcon StatusIcon(int id);
// The game list's image list: icons IDI_ROM_MISSING, IDI_ROM_MISSING, IDI_ROM_CORRECT, IDI_ROM_INCOMPLETE, so
// images 0 and 1 are both icon IDI_ROM_MISSING.
QList<QIcon> StatusImageList();
// The window icon.
QIcon MainIcon();
