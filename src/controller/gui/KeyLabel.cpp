/*
 * A focusable label that acts as a button: a left click, or Space / Return / Enter without
 * auto-repeat, emits clicked(). It draws its own focus frame and mirrors its text into the
 * accessible description.
 */
#include "controller/gui/KeyLabel.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CKeyLabel::CKeyLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
    setAccessibleName(caption);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

void CKeyLabel::setText(const QString& text) {
    // Skipping unchanged text avoids sending a DescriptionChanged event on every refresh.
    if (text == QLabel::text() && accessibleDescription() == text)
        return;
    QLabel::setText(text);
    setAccessibleDescription(text);
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

QSize CKeyLabel::minimumSizeHint() const {
    // Wide enough for the longest texts a slot shows, so none is clipped.
    QSize size = QLabel::minimumSizeHint();
    const int widest = std::max(fontMetrics().horizontalAdvance(QStringLiteral("Press Key or Button")),
                                fontMetrics().horizontalAdvance(QStringLiteral("Joy 10 Button 32")));
    // The frame counts on both sides, plus 8 pixels of margin; e.g. a 120 px text with a 1 px
    // frame needs at least 130 px.
    size.setWidth(std::max(size.width(), widest + 2 * frameWidth() + 8));
    return size;
}

void CKeyLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Taking focus makes the focus frame show and sends the next key presses here.
        setFocus(Qt::MouseFocusReason);
        emit clicked();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void CKeyLabel::keyPressEvent(QKeyEvent* event) {
    // Auto-repeat is ignored, so a held key emits clicked() only once.
    if (!event->isAutoRepeat() &&
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit clicked();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void CKeyLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A label draws no focus of its own; the slot the keys act on must be seen.
    QPainter p(this);
    QPen pen(palette().color(QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    // Inset by 1 so the 2 px pen, centred on the rectangle's edge, stays inside the widget.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void CKeyLabel::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    // Repaints so the focus frame appears or disappears.
    update();
}

void CKeyLabel::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    update();
}
