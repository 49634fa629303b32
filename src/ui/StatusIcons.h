#pragma once
// The program's drawn icons: the three ROM status icons (correct 184, missing 185, incomplete
// 186) shared by the game list and the about dialog's legend, and the window icon (128).

#include <QIcon>
#include <QList>

// The status icon of resource `id` (184, 185 or 186); a null icon for any other id.
QIcon StatusIcon(int id);
// The game list's image list: icons 185, 185, 184, 186, so images 0 and 1 are both icon 185.
QList<QIcon> StatusImageList();
// The window icon.
QIcon MainIcon();
