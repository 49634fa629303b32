/*
 * Each QObject keeps, as dynamic properties, the translation context and source of every text it
 * shows, so RetranslateTree can run QCoreApplication::translate again after a language change and
 * set the texts anew. TrText stores the pair and returns the current translation. SetTrText also
 * applies it through Apply, which picks the setter by the object's type. A combo box keeps one
 * more property, holding the context followed by all item sources, and its items are relabelled by
 * position. TrSource reads a stored source back.
 */
#include "ui/Translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace {

// One property per role: {context, source}.
const char* PropertyName(TrRole role) {
    switch (role) {
    case TrRole::Text:
        return "kivoTrText";
    case TrRole::ToolTip:
        return "kivoTrToolTip";
    case TrRole::AccessibleName:
        return "kivoTrAccessibleName";
    case TrRole::Placeholder:
        return "kivoTrPlaceholder";
    case TrRole::WindowTitle:
        return "kivoTrWindowTitle";
    }
    // This return covers a value outside the enumerators, which a switch over all of them does not
    // rule out in C++.
    return "kivoTrText";
}

// Retranslate visits only the roles listed here, in this order.
constexpr TrRole kRoles[] = {TrRole::Text, TrRole::ToolTip, TrRole::AccessibleName, TrRole::Placeholder,
                             TrRole::WindowTitle};

// The casts are tried from the most specific type down. For Text, a widget of none of the listed
// kinds gets its window title, and a role the object cannot show is ignored.
void Apply(QObject* object, TrRole role, const QString& text) {
    auto* widget = qobject_cast<QWidget*>(object);
    auto* action = qobject_cast<QAction*>(object);
    switch (role) {
    case TrRole::Text:
        if (auto* b = qobject_cast<QAbstractButton*>(object))
            b->setText(text);
        else if (auto* l = qobject_cast<QLabel*>(object))
            l->setText(text);
        else if (auto* g = qobject_cast<QGroupBox*>(object))
            g->setTitle(text);
        else if (auto* e = qobject_cast<QLineEdit*>(object))
            e->setText(text);
        else if (action)
            action->setText(text); // a menu's title is its menu action's text
        else if (widget)
            widget->setWindowTitle(text);
        break;
    case TrRole::ToolTip:
        if (action)
            action->setToolTip(text);
        else if (widget)
            widget->setToolTip(text);
        break;
    case TrRole::AccessibleName:
        if (widget)
            widget->setAccessibleName(text);
        break;
    case TrRole::Placeholder:
        // Only line edits have placeholder text; any other object ignores this role.
        if (auto* e = qobject_cast<QLineEdit*>(object))
            e->setPlaceholderText(text);
        break;
    case TrRole::WindowTitle:
        if (widget)
            widget->setWindowTitle(text);
        break;
    }
}

constexpr const char* kItemsProperty = "kivoTrItems";

void Retranslate(QObject* object) {
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
        // Element 0 is the context and elements 1..n are the sources in item order. With {ctx, a,
        // b}, item 0 gets translate(ctx, a) and item 1 gets translate(ctx, b).
        const QStringList items = combo->property(kItemsProperty).toStringList(); // context, sources...
        // Comparing against count() stops at the items the combo has now, so a list longer than
        // the combo never indexes past its end.
        for (int i = 1; i < items.size() && i - 1 < combo->count(); ++i)
            combo->setItemText(i - 1, QCoreApplication::translate(items[0].toUtf8().constData(),
                                                                  items[i].toUtf8().constData()));
    }
    for (TrRole role : kRoles) {
        // An object never passed to TrText for this role has no such property, which gives an
        // invalid QVariant.
        const QVariant v = object->property(PropertyName(role));
        if (!v.isValid())
            continue;
        const QStringList parts = v.toStringList();
        // Anything other than a two-element list is not a stored pair and is left alone.
        if (parts.size() == 2)
            Apply(object, role,
                  QCoreApplication::translate(parts[0].toUtf8().constData(), parts[1].toUtf8().constData()));
    }
}

} // namespace

// A second call for the same role overwrites the stored pair, so only the latest source is
// retranslated.
QString TrText(QObject* object, const char* context, const char* source, TrRole role) {
    object->setProperty(PropertyName(role),
                        QStringList{QString::fromUtf8(context), QString::fromUtf8(source)});
    return QCoreApplication::translate(context, source);
}

void SetTrText(QObject* object, const char* context, const char* source, TrRole role) {
    Apply(object, role, TrText(object, context, source, role));
}

void AddTrItems(QComboBox* combo, const char* context, const QStringList& sources) {
    // Setting the property replaces any earlier list, so a second call on the same combo forgets
    // the first call's sources.
    combo->setProperty(kItemsProperty, QStringList{QString::fromUtf8(context)} + sources);
    for (const QString& source : sources)
        combo->addItem(QCoreApplication::translate(context, source.toUtf8().constData()));
}

void RetranslateTree(QObject* root) {
    Retranslate(root);
    // findChildren searches recursively, so one pass reaches every descendant. The root is not its
    // own child, so it is handled separately first.
    for (QObject* child : root->findChildren<QObject*>())
        Retranslate(child);
}

QString TrSource(const QObject* object, TrRole role) {
    const QStringList parts = object->property(PropertyName(role)).toStringList();
    // The result is empty both when nothing was stored and when the property holds anything other
    // than a pair.
    return parts.size() == 2 ? parts[1] : QString();
}
