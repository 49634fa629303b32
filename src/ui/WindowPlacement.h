#pragma once
// Keeping a top-level window on the screens that exist: a window restored from a stored position,
// or grown by a pane, is brought back onto the available area of the screen it mostly lies on.

#include <QPoint>
#include <QRect>

class QScreen;
class QWidget;

// The screen `frame` overlaps most; with no overlap, the screen whose centre is nearest to the
// frame's centre; the primary screen when nothing is known.
QScreen* ScreenMostlyUnder(const QRect& frame);

// `frame` moved, not resized, so that it lies inside `area`. Where it is wider or higher than the
// area, its left or top edge is put on the area's, so the title bar and the menu stay reachable.
QRect BroughtInto(QRect frame, const QRect& area);

// The available area (without panels and docks) of the screen `frame` mostly lies on.
QRect AvailableAreaUnder(const QRect& frame);

// Moves `window` so that its frame lies on the available area of the screen it mostly lies on.
void KeepOnScreen(QWidget* window);
