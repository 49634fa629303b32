/*
 * Shows a picture at its own size in a dialog. A label holds the pixmap inside a scroll area, and
 * a Close button box sits below it. The constructor sizes the window to fit the picture plus the
 * layout's margins, the button row and a scroll bar's width on each axis, capped at nine tenths of
 * the screen's free area.
 */
#include "mainwnd/gui/PictureViewer.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

CPictureViewer::CPictureViewer(const QImage& picture, const QString& title, QWidget* parent)
    : QDialog(parent), picture_(picture) {
    setObjectName(QStringLiteral("pictureViewer"));
    // A "shot.jpg" title with a 640 × 480 picture reads "shot.jpg (640 × 480)".
    setWindowTitle(QStringLiteral("%1 (%2 × %3)").arg(title).arg(picture.width()).arg(picture.height()));

    label_ = new QLabel;
    label_->setPixmap(QPixmap::fromImage(picture_));
    label_->setAlignment(Qt::AlignCenter);
    label_->setAccessibleName(title);
    label_->setAccessibleDescription(tr("%1 × %2 화소").arg(picture.width()).arg(picture.height()));
    auto* area = new QScrollArea(this);
    area->setWidget(label_);
    // The label is stretched to fill the area, so the centre alignment places a small picture in
    // the middle.
    area->setWidgetResizable(true);
    area->setAlignment(Qt::AlignCenter);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::StrongFocus); // the arrow keys scroll a large picture
    area->setAccessibleName(title);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(area, 1);
    layout->addWidget(buttons);

    // As large as the picture, within the screen's free area.
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    // With no screen the room falls back to 1024 × 768. A 1920 × 1080 free area gives 1728 × 972.
    const QSize room = screen ? screen->availableGeometry().size() * 9 / 10 : QSize(1024, 768);
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    const int chrome = layout->contentsMargins().top() + layout->contentsMargins().bottom() +
                       layout->spacing() + buttons->sizeHint().height();
    // A scroll bar's width is reserved on both axes, so a picture that fits the room shows whole
    // without scrolling.
    const int scroll = area->verticalScrollBar()->sizeHint().width();
    QSize wanted(picture.width() + margins + scroll, picture.height() + chrome + scroll);
    // The window is never narrower than the button row, so a tiny picture cannot crop the Close
    // button.
    wanted = wanted.expandedTo(QSize(buttons->sizeHint().width() + margins, 0));
    resize(wanted.boundedTo(room));
}
