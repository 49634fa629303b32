#pragma once
// The main dialog's template: control rectangles in dialog units (client 851 x 275) and their
// conversion to pixels. The window is laid out once from these; resizing then moves controls by
// the change of the client size.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

inline constexpr const char* kLauncherCaption = "KiVo GUI (Window Fix) - Linux edition";

inline constexpr int kClientWidthDlu = 851;
inline constexpr int kClientHeightDlu = 275;

// Pixels per dialog unit for the dialog font.
inline constexpr double kDluX = 1.25;
inline constexpr double kDluY = 1.5;

inline QPoint DluToPixels(QPoint p) {
    return QPoint(qRound(p.x() * kDluX), qRound(p.y() * kDluY));
}
inline QSize DluToPixels(QSize s) {
    return QSize(qRound(s.width() * kDluX), qRound(s.height() * kDluY));
}
inline QRect DluToPixels(const QRect& r) {
    const QPoint tl = DluToPixels(r.topLeft());
    const QPoint br = DluToPixels(QPoint(r.x() + r.width(), r.y() + r.height()));
    return QRect(tl, QSize(br.x() - tl.x(), br.y() - tl.y()));
}

// Left: the game list, the network-play row below it.
inline constexpr QRect kListRect{7, 7, 374, 236};
inline constexpr QRect kRunServerRect{7, 251, 60, 10};
inline constexpr QRect kConnectRect{72, 251, 70, 10};
inline constexpr QRect kAddressRect{146, 249, 80, 13};

// Middle column: the screenshot and the buttons. The column is as wide as the picture control
// (154 x 116 pixels), so the picture is whole inside the window at its smallest width.
inline constexpr QRect kScreenshotLabelRect{388, 0, 60, 7};
inline constexpr QRect kScreenshotRect{388, 7, 124, 78};
inline constexpr QSize kScreenshotPixels{154, 116};
// The picture frame takes half of the width the user adds to the window (the list the other half),
// growing to the left and down with the frame's own aspect ratio, as far as the added height
// allows; the buttons under it move down by its added height.
inline QSize ScreenshotGrowth(int xOffset, int yOffset) {
    const int w = std::min(std::max(0, xOffset) / 2,
                           std::max(0, yOffset) * kScreenshotPixels.width() / kScreenshotPixels.height());
    return QSize(w, w * kScreenshotPixels.height() / kScreenshotPixels.width());
}
// The short "Run" gives the longer "Run & Save" room.
inline constexpr QRect kRunNowRect{388, 89, 56, 16};
inline constexpr QRect kRunAndSaveRect{446, 89, 66, 16};
inline constexpr QRect kShortcutRect{388, 108, 124, 14};
inline constexpr QRect kRereadRect{388, 124, 124, 14};
inline constexpr QRect kUseGameSettingsRect{388, 141, 124, 10};
inline constexpr QRect kEditGameSettingsRect{388, 153, 124, 14};
inline constexpr QRect kControllerRect{388, 169, 124, 14};
inline constexpr QRect kUseTrainerRect{388, 187, 12, 10};
inline constexpr QRect kTrainerRect{402, 185, 110, 14};
inline constexpr QRect kShowOutputRect{388, 203, 124, 10};
inline constexpr QRect kShowRendererRect{388, 216, 124, 14};

// Right: the renderer panel, hidden at start, as wide as its widest page. "min size" spans the window
// without the panel, "Growsize" the panel; the gap between the toggle's right edge and "Growsize" stays.
inline constexpr QRect kRendererAreaRect{524, 7, 325, 240};
// The buttons that act on the shown configuration, under the pages.
inline constexpr QRect kSaveRect{524, 250, 80, 14};
inline constexpr QRect kRestoreRect{606, 250, 80, 14};
inline constexpr QRect kLoadDefaultsRect{688, 250, 80, 14};
inline constexpr QRect kSetAsDefaultRect{770, 250, 79, 14};
inline constexpr QRect kMinsizeRect{0, 268, 512, 4};
inline constexpr QRect kGrowsizeRect{522, 268, 329, 4};
