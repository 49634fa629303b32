/*
 * Converts between dialog units and pixels for one font. The constructor measures the font once
 * into two pixels-per-unit factors, and every conversion multiplies by them (or divides, going
 * back).
 */
#include "ui/DialogUnits.h"

#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
// Windows measures the average width over the Latin letters.
const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
} // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetricsF metrics(font);
    // Worked: a 364-pixel advance over the 52 letters is 7.0 per character, so x_ is 1.75 pixels
    // per unit.
    const double averageWidth = metrics.horizontalAdvance(kAlphabet) / kAlphabet.size();
    // A font without metrics (no font at all) still gives a usable window.
    x_ = std::max(averageWidth, 1.0) / 4.0;
    y_ = std::max(metrics.height(), 1.0) / 8.0;
}

DialogUnits DialogUnits::Of(const QWidget* widget) {
    return DialogUnits(widget->font());
}

int DialogUnits::ToPixelsX(int dlu) const {
    // Rounds to the nearest pixel: 10 units at 1.75 is 17.5, giving 18.
    return static_cast<int>(std::lround(dlu * x_));
}

int DialogUnits::ToPixelsY(int dlu) const {
    return static_cast<int>(std::lround(dlu * y_));
}

int DialogUnits::FromPixelsX(int pixels) const {
    // The 1e-9 keeps a quotient that is whole but for floating error from rounding up. At 1.75, 35
    // pixels is 20 units, not 21.
    return static_cast<int>(std::ceil(pixels / x_ - 1e-9));
}

QPoint DialogUnits::ToPixels(QPoint p) const {
    return QPoint(ToPixelsX(p.x()), ToPixelsY(p.y()));
}

QSize DialogUnits::ToPixels(QSize s) const {
    return QSize(ToPixelsX(s.width()), ToPixelsY(s.height()));
}

QRect DialogUnits::ToPixels(const QRect& r) const {
    const QPoint tl = ToPixels(r.topLeft());
    // The right and bottom edges are converted, not the size. At 1.75, a rectangle at x 1 with
    // width 2 spans pixels 2..5 (width 3), and its neighbour at x 3 starts at 5. Converting width
    // 2 alone would give 4 and overlap it.
    const QPoint br = ToPixels(QPoint(r.x() + r.width(), r.y() + r.height()));
    return QRect(tl, QSize(br.x() - tl.x(), br.y() - tl.y()));
}
