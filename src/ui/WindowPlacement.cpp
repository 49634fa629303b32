/*
 * Finds the screen a window frame belongs to and shifts the frame onto that screen's available
 * area without resizing it. KeepOnScreen chains ScreenMostlyUnder, AvailableAreaUnder and
 * BroughtInto, and moves the window only when its position changes.
 */
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

long long Area(const QRect& r) {
    // The product is taken in long long so a large width times height cannot overflow int; an
    // empty intersection counts as 0.
    return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height();
}

} // namespace

QScreen* ScreenMostlyUnder(const QRect& frame) {
    QScreen* best = nullptr;
    long long bestOverlap = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const long long overlap = Area(screen->geometry().intersected(frame));
        // The comparison is strict, so on equal overlap the first screen listed wins, and a zero
        // overlap never selects a screen.
        if (overlap > bestOverlap) {
            best = screen;
            bestOverlap = overlap;
        }
    }
    if (best)
        return best;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (QScreen* screen : QGuiApplication::screens()) {
        // Squared distances compare the same as real ones, so no square root is needed. For
        // example, centres 300 and 400 pixels apart give 250000.
        const QPoint d = screen->geometry().center() - frame.center();
        const long long distance =
            static_cast<long long>(d.x()) * d.x() + static_cast<long long>(d.y()) * d.y();
        if (distance < bestDistance) {
            best = screen;
            bestDistance = distance;
        }
    }
    // best is null here only when there are no screens at all.
    return best ? best : QGuiApplication::primaryScreen();
}

QRect BroughtInto(QRect frame, const QRect& area) {
    // An empty area means no screen was found, so the frame is returned unchanged.
    if (area.isEmpty())
        return frame;
    // Right and bottom first, then left and top, so the top-left corner wins when it is too large.
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    return frame;
}

QRect AvailableAreaUnder(const QRect& frame) {
    const QScreen* screen = ScreenMostlyUnder(frame);
    return screen ? screen->availableGeometry() : QRect();
}

void KeepOnScreen(QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect placed = BroughtInto(frame, AvailableAreaUnder(frame));
    // Comparing the top-left corner is enough because BroughtInto never changes the size.
    if (placed.topLeft() != frame.topLeft())
        window->move(placed.topLeft()); // a top-level window's position is its frame's
}
