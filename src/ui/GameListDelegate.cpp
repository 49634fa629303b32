/*
 * Paints the game list's cells. initStyleOption adds the icon picked by the model's image index
 * role in column 0 and tints the sort column, while sizeHint measures a fixed probe instead of the
 * cell. The image list and the sort column are set from outside and read on every paint.
 */
#include "ui/GameListDelegate.h"

#include "ui/GameListModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStyle>

#include <algorithm>

QColor SortColumnTint(const QColor& background) {
    int c[3] = {background.red(), background.green(), background.blue()};
    // Worked: white 255,255,255 has no channel at or below 240, so each channel drops by 8 to 247.
    // A channel of 100 gains a tenth and becomes 110, and one above 231 becomes 255, so
    // 240,250,250 turns white.
    const bool anyAtMost240 = c[0] <= 240 || c[1] <= 240 || c[2] <= 240;
    for (int& v : c) {
        if (anyAtMost240)
            v = v > 231 ? 255 : v + v / 10;
        else
            v -= 8;
    }
    return QColor(c[0], c[1], c[2]);
}

GameListDelegate::GameListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize GameListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Measured on a probe cell, never on the row's own texts: a multi-line or 20 MB text
    // would otherwise set the height of every row (the view takes the first row's).
    QStyleOptionViewItem probe(option);
    probe.index = index;
    probe.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    probe.text = QStringLiteral("Ag");
    probe.icon = QIcon();
    probe.decorationSize = QSize(16, 16);
    probe.textElideMode = Qt::ElideRight;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QSize one = style->sizeFromContents(QStyle::CT_ItemViewItem, &probe, QSize(), widget);
    // Never lower than the 16-pixel icon.
    return QSize(one.width(), std::max(one.height(), 16));
}

void GameListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() == 0) {
        const QVariant image = index.data(kImageIndexRole);
        if (image.isValid()) {
            const int i = image.toInt();
            // An index outside the image list just leaves the cell without an icon.
            if (i >= 0 && i < images_.size()) {
                option->icon = images_.at(i);
                option->features |= QStyleOptionViewItem::HasDecoration;
                option->decorationSize = QSize(16, 16);
            }
        }
    }
    if (index.column() == sortColumn_) {
        QColor base = option->palette.color(QPalette::Base);
        // The tint follows the view's own Base colour when the cell belongs to an item view, else
        // the option's.
        if (auto* view = qobject_cast<const QAbstractItemView*>(option->widget))
            base = view->palette().color(QPalette::Base);
        option->backgroundBrush = SortColumnTint(base);
    }
}
