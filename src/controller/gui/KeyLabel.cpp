#include "controller/gui/KeyLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

CKeyLabel::CKeyLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
    setAccessibleName(caption);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

QSize CKeyLabel::minimumSizeHint() const {
    // Wide enough for the longest texts a slot shows, so none is clipped.
    QSize size = QLabel::minimumSizeHint();
    const int widest = std::max(fontMetrics().horizontalAdvance(QStringLiteral("Press Key or Button")),
                                fontMetrics().horizontalAdvance(QStringLiteral("Joy 10 Button 32")));
    size.setWidth(std::max(size.width(), widest + 2 * frameWidth() + 8));
    return size;
}

void CKeyLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        emit clicked();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void CKeyLabel::keyPressEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat() &&
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit clicked();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}
