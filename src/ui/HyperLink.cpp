/*
 * A focusable label whose text is an HTML anchor built from the address and caption. A left click
 * released inside it, or Return, Enter or Space without modifiers, calls Open. Open hands the
 * address to OpenUrl and shows a warning when that fails. paintEvent adds a style focus frame over
 * the contents while the label has focus, so it visibly takes part in Tab order.
 */
#include "ui/HyperLink.h"

#include "app/MessageService.h"
#include "ui/UrlOpener.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

CHyperLink::CHyperLink(const QString& text, const QUrl& url, QWidget* parent) : QLabel(parent), url_(url) {
    // Both the address and the caption are HTML-escaped, so a quote or angle bracket in either
    // cannot end the href attribute or add markup.
    setText(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toString().toHtmlEscaped(), text.toHtmlEscaped()));
    setTextFormat(Qt::RichText);
    // The label does not follow the link itself; opening goes through the handlers below, which
    // call Open so that a failure is reported.
    setTextInteractionFlags(Qt::NoTextInteraction);
    setCursor(Qt::PointingHandCursor);
    setToolTip(url.toString());
    setFocusPolicy(Qt::StrongFocus);
}

bool CHyperLink::Open() {
    if (OpenUrl(url_))
        return true;
    // The desktop's opener gives no error code.
    ShowMessage("Unable to open hyperlink:\n\nUnknown Error (0) occurred.", std::string(), MsgButtons::Ok,
                MsgIcon::Warning);
    return false;
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Opens only when the release lands inside the label, so pressing and dragging off it cancels
    // the open.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Open();
}

void CHyperLink::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        event->modifiers() == Qt::NoModifier) {
        Open();
        return; // taken here: Enter does not reach the dialog's default button
    }
    QLabel::keyPressEvent(event);
}

void CHyperLink::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = contentsRect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
