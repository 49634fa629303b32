#include "ui/HyperLink.h"

#include "app/MessageService.h"
#include "ui/UrlOpener.h"

#include <QMouseEvent>

CHyperLink::CHyperLink(const QString& text, const QUrl& url, QWidget* parent) : QLabel(parent), url_(url) {
    setText(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toString().toHtmlEscaped(), text.toHtmlEscaped()));
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setCursor(Qt::PointingHandCursor);
    setToolTip(url.toString());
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Open();
}
