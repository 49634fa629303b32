#pragma once
// Room for the renderer pane: the window grown by the pane must lie on its screen. Where it would
// be wider than the screen's available area, the game list gives up width down to its narrowest;
// only when even that is not enough is the pane refused, with advice a user can follow.

inline constexpr const char* kPaneRefusedMessage =
    "Cannot display renderer config\n"
    "The screen is too small for the window with its renderer settings.\n"
    "Use a larger screen or a higher screen resolution, or choose a smaller font on the desktop.";

struct PaneRoom {
    bool fits = true;
    int listGivesUp = 0; // pixels the game list gives up for the pane
};

// `wideWidth`: the window's frame width with the pane and the list as it is; `availableWidth`: the
// width of the screen's available area; `listWidth` / `listMinWidth`: the list now and at its
// narrowest.
inline PaneRoom RoomForPane(int wideWidth, int availableWidth, int listWidth, int listMinWidth) {
    const int excess = wideWidth - availableWidth;
    if (excess <= 0)
        return {};
    if (excess > listWidth - listMinWidth)
        return {false, 0};
    return {true, excess};
}
