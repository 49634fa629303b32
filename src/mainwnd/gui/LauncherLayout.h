#pragma once
// The main dialog's template: control rectangles in dialog units (client 575 x 236), turned into
// pixels through the units of the window's font (DialogUnits), so the layout follows the font in
// use. The window is laid out once from these; resizing then moves controls by the change of the
// client size.

#include <QRect>
#include <QSize>

#include <algorithm>

inline constexpr const char* kLauncherCaption = "KiVo GUI (Window Fix) - Linux edition";

inline constexpr int kClientWidthDlu = 575;
inline constexpr int kClientHeightDlu = 236;

// The narrowest the game list becomes to make room for the renderer pane on a small screen: the
// number column and the start of the titles stay readable.
inline constexpr int kListMinWidthDlu = 120;

// Left: the game list, the network-play row below it.
inline constexpr QRect kListRect{5, 6, 232, 202};
inline constexpr QRect kRunServerRect{5, 215, 52, 9};
inline constexpr QRect kConnectRect{59, 215, 62, 9};
inline constexpr QRect kAddressRect{124, 213, 54, 12};

// Middle column: the screenshot and the buttons. At the usual desktop fonts (9 pt and up) the
// column is at least as wide as the picture control (154 x 116 pixels).
inline constexpr QRect kScreenshotLabelRect{242, 0, 41, 6};
inline constexpr QRect kScreenshotRect{242, 6, 104, 67};
inline constexpr QSize kScreenshotPixels{154, 116};
// The picture frame takes half of the width the user adds to the window (the list the other half),
// growing to the left and down with the frame's own aspect ratio, as far as the added height
// allows; the buttons under it move down by its added height.
inline QSize ScreenshotGrowth(int xOffset, int yOffset) {
    const int w = std::min(std::max(0, xOffset) / 2,
                           std::max(0, yOffset) * kScreenshotPixels.width() / kScreenshotPixels.height());
    return QSize(w, w * kScreenshotPixels.height() / kScreenshotPixels.width());
}
// The short "Run" gives the longer "Run & Save" room; both carry their mnemonics.
inline constexpr QRect kRunNowRect{242, 76, 47, 14};
inline constexpr QRect kRunAndSaveRect{290, 76, 56, 14};
inline constexpr QRect kShortcutRect{242, 93, 104, 12};
inline constexpr QRect kRereadRect{242, 106, 104, 12};
inline constexpr QRect kUseGameSettingsRect{242, 121, 104, 8};
inline constexpr QRect kEditGameSettingsRect{242, 131, 104, 12};
inline constexpr QRect kControllerRect{242, 145, 104, 12};
inline constexpr QRect kUseTrainerRect{242, 160, 8, 9};
inline constexpr QRect kTrainerRect{252, 159, 94, 12};
inline constexpr QRect kShowOutputRect{242, 174, 104, 9};
inline constexpr QRect kShowRendererRect{242, 185, 104, 12};

// Right: the renderer panel, hidden at start, as wide as its widest page. "min size" spans the window
// without the panel, "Growsize" the panel; the gap between the toggle's right edge and "Growsize" stays.
inline constexpr QRect kRendererAreaRect{354, 6, 220, 206};
// The buttons that act on the shown configuration, under the pages.
inline constexpr QRect kSaveRect{354, 214, 44, 12};
inline constexpr QRect kRestoreRect{399, 214, 44, 12};
inline constexpr QRect kLoadDefaultsRect{444, 214, 63, 12};
inline constexpr QRect kSetAsDefaultRect{508, 214, 66, 12};
inline constexpr QRect kMinsizeRect{0, 230, 346, 3};
inline constexpr QRect kGrowsizeRect{353, 230, 222, 3};
