#pragma once
// The main dialog's template: control rectangles in dialog units (client 635 x 275) and their
// conversion to pixels. The window is laid out once from these; resizing then moves controls by
// the change of the client size.

#include <QPoint>
#include <QRect>
#include <QSize>

inline constexpr const char* kLauncherCaption = "KiVo GUI (Window Fix) - Linux edition";

inline constexpr int kClientWidthDlu = 635;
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
inline constexpr QRect kListRect{7, 7, 394, 236};
inline constexpr QRect kRunServerRect{7, 251, 60, 10};
inline constexpr QRect kConnectRect{72, 251, 70, 10};
inline constexpr QRect kAddressRect{146, 249, 80, 13};

// Middle column: the screenshot and the buttons.
inline constexpr QRect kScreenshotLabelRect{408, 0, 60, 7};
inline constexpr QRect kScreenshotRect{408, 7, 104, 78};
inline constexpr QSize kScreenshotPixels{154, 116};
inline constexpr QRect kRunNowRect{408, 89, 51, 16};
inline constexpr QRect kRunAndSaveRect{461, 89, 51, 16};
inline constexpr QRect kShortcutRect{408, 108, 104, 14};
inline constexpr QRect kRereadRect{408, 124, 104, 14};
inline constexpr QRect kUseGameSettingsRect{408, 141, 104, 10};
inline constexpr QRect kEditGameSettingsRect{408, 153, 104, 14};
inline constexpr QRect kControllerRect{408, 169, 104, 14};
inline constexpr QRect kUseTrainerRect{408, 187, 10, 10};
inline constexpr QRect kTrainerRect{408, 185, 104, 14};
inline constexpr QRect kShowOutputRect{408, 203, 104, 10};
inline constexpr QRect kShowRendererRect{408, 216, 104, 14};
inline constexpr QRect kSaveRect{408, 234, 51, 14};
inline constexpr QRect kRestoreRect{461, 234, 51, 14};
inline constexpr QRect kLoadDefaultsRect{408, 250, 51, 14};
inline constexpr QRect kSetAsDefaultRect{461, 250, 51, 14};

// Right: the renderer panel, hidden at start. "min size" spans the window without the panel,
// "Growsize" the panel; the gap between the toggle's right edge and "Growsize" stays.
inline constexpr QRect kRendererAreaRect{524, 7, 104, 257};
inline constexpr QRect kMinsizeRect{0, 268, 512, 4};
inline constexpr QRect kGrowsizeRect{522, 268, 113, 4};
