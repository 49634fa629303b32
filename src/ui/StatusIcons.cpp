/*
 * Paints the ROM status icons and the window icon with QPainter at run time, so no image files are
 * loaded. Each status icon is a filled disc with a darker outline and one white mark. MakeStatus
 * puts a 16- and a 32-pixel drawing of it into one QIcon, and StatusIcon picks the fill and the
 * mark by resource id. StatusImageList is built from StatusIcon, and MainIcon draws a rounded
 * square with three white strokes at three sizes.
 */
#include "ui/StatusIcons.h"

#include "ui/ResourceIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A filled disc with a white mark, drawn at 16 and 32 pixels so both list and legend stay sharp.
enum class Mark { Check, Exclamation, Cross };

// Coordinates lie on a 16-unit grid scaled by s = size / 16. At 32 pixels, s is 2, so the disc
// spans pixels 2 to 30 and the mark's pen is 4 pixels wide.
QPixmap DrawStatus(int size, const QColor& fill, Mark mark) {
    QPixmap pm(size, size);
    // QPixmap contents are undefined until filled, so the corners outside the disc are cleared to
    // transparent first.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 16.0;
    p.setPen(QPen(fill.darker(150), 1.0 * s));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1 * s, 1 * s, 14 * s, 14 * s));
    QPen pen(Qt::white, 2.0 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (mark) {
    // The braces give the local path its own scope, which a declaration inside a case needs.
    case Mark::Check: {
        QPainterPath path;
        path.moveTo(4.5 * s, 8.5 * s);
        path.lineTo(7 * s, 11 * s);
        path.lineTo(11.5 * s, 5 * s);
        p.drawPath(path);
        break;
    }
    case Mark::Exclamation:
        p.drawLine(QPointF(8 * s, 4 * s), QPointF(8 * s, 9 * s));
        // A single point drawn with the 2-unit round-cap pen shows as a round dot under the
        // stroke.
        p.drawPoint(QPointF(8 * s, 11.8 * s));
        break;
    case Mark::Cross:
        p.drawLine(QPointF(5 * s, 5 * s), QPointF(11 * s, 11 * s));
        p.drawLine(QPointF(11 * s, 5 * s), QPointF(5 * s, 11 * s));
        break;
    }
    return pm;
}

QIcon MakeStatus(const QColor& fill, Mark mark) {
    QIcon icon;
    icon.addPixmap(DrawStatus(16, fill, mark));
    icon.addPixmap(DrawStatus(32, fill, mark));
    return icon;
}

// This uses a 32-unit grid, s = size / 32, so the 16-pixel icon halves every length and the
// 48-pixel one scales it by 1.5.
QPixmap DrawMain(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4e, 0x9a));
    p.drawRoundedRect(QRectF(1 * s, 1 * s, 30 * s, 30 * s), 6 * s, 6 * s);
    QPen pen(Qt::white, 4.0 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.drawLine(QPointF(10 * s, 7 * s), QPointF(10 * s, 25 * s));
    p.drawLine(QPointF(22 * s, 7 * s), QPointF(11 * s, 16 * s));
    p.drawLine(QPointF(13 * s, 15 * s), QPointF(22 * s, 25 * s));
    return pm;
}

} // namespace

// Each call draws fresh pixmaps; nothing is cached.
QIcon StatusIcon(int id) {
    switch (id) {
    case IDI_ROM_CORRECT:
        return MakeStatus(QColor(0x2e, 0x9e, 0x3a), Mark::Check);
    case IDI_ROM_INCOMPLETE:
        return MakeStatus(QColor(0xe0, 0x9a, 0x10), Mark::Exclamation);
    case IDI_ROM_MISSING:
        return MakeStatus(QColor(0xc8, 0x28, 0x28), Mark::Cross);
    default:
        return QIcon();
    }
}

QList<QIcon> StatusImageList() {
    return {StatusIcon(IDI_ROM_MISSING), StatusIcon(IDI_ROM_MISSING), StatusIcon(IDI_ROM_CORRECT),
            StatusIcon(IDI_ROM_INCOMPLETE)};
}

QIcon MainIcon() {
    QIcon icon;
    // Three sizes let Qt choose the closest rendering for title bars and task lists.
    for (int size : {16, 32, 48})
        icon.addPixmap(DrawMain(size));
    return icon;
}
