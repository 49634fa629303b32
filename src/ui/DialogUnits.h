#pragma once
// Dialog units as Windows defines them for a dialog template: a horizontal unit is a quarter of
// the font's average character width, a vertical unit an eighth of its height. Templates laid out
// in these units follow the font in use, so a larger desktop font widens the controls with the
// texts they hold.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

class DialogUnits {
public:
    // The units of `font` (the window's font).
    explicit DialogUnits(const QFont& font);
    // The units of `widget`'s font.
    static DialogUnits Of(const QWidget* widget);

    // Pixels per unit.
    double X() const { return x_; }
    double Y() const { return y_; }

    int ToPixelsX(int dlu) const;
    int ToPixelsY(int dlu) const;
    // Pixels back to whole units, rounded up: a control of the result is never smaller.
    int FromPixelsX(int pixels) const;
    QPoint ToPixels(QPoint p) const;
    QSize ToPixels(QSize s) const;
    // The edges are converted, so adjacent rectangles stay adjacent.
    QRect ToPixels(const QRect& r) const;

private:
    double x_;
    double y_;
};
