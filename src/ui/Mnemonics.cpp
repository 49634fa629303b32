#include "ui/Mnemonics.h"

#include "ui/CtrlId.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// The controls of `dialog` whose text can carry a mnemonic: the push buttons first, then the
// check boxes, then the labels, each in the order they were made (a dialog with more controls
// than letters leaves labels without one first).
int Rank(QWidget* w) {
    if (qobject_cast<QLabel*>(w))
        return 2;
    return w->inherits("QPushButton") || w->inherits("QToolButton") ? 0 : 1;
}

std::vector<QWidget*> Labelled(QWidget* dialog) {
    std::vector<QWidget*> out;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (w->window() != dialog || !w->isVisibleTo(dialog))
            continue; // rows a board does not have take no letter
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // OK and Cancel answer to Return and Escape; a button box's buttons carry Qt's own.
            const int id = ctrlId(w);
            if (!b->text().isEmpty() && id != IDOK && id != IDCANCEL &&
                !qobject_cast<QDialogButtonBox*>(w->parentWidget()))
                out.push_back(w);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->buddy() && !l->text().isEmpty() && l->textFormat() != Qt::RichText)
                out.push_back(w);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) { return Rank(a) < Rank(b); });
    return out;
}

QString TextOf(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    return static_cast<QLabel*>(w)->text();
}

void SetTextOf(QWidget* w, const QString& text) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else
        static_cast<QLabel*>(w)->setText(text);
}

bool IsLatinOrDigit(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// `text` with a mnemonic on a letter not in `used`, or unchanged when none could be given.
QString WithMnemonic(const QString& text, QSet<QChar>& used) {
    // Word starts first, then any letter of the text.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
            if (!IsLatinOrDigit(c) || (pass == 0 && !wordStart) || used.contains(c.toUpper()))
                continue;
            used.insert(c.toUpper());
            QString out = text;
            out.insert(i, QLatin1Char('&'));
            return out;
        }
    }
    static const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    for (QChar c : kLetters) {
        if (used.contains(c))
            continue;
        used.insert(c);
        // Before a closing ellipsis or colon, as "찾아보기(&B)..." is written.
        QString out = text;
        int at = out.size();
        for (const QString& tail : {QStringLiteral("..."), QStringLiteral("…"), QStringLiteral(":")})
            if (out.endsWith(tail)) {
                at = out.size() - tail.size();
                break;
            }
        out.insert(at, QStringLiteral("(&") + c + QLatin1Char(')'));
        return out;
    }
    return text;
}

} // namespace

QChar MnemonicOf(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return QChar();
}

void AssignMnemonics(QWidget* dialog) {
    const std::vector<QWidget*> controls = Labelled(dialog);
    QSet<QChar> used;
    for (QWidget* w : controls)
        if (const QChar m = MnemonicOf(TextOf(w)); !m.isNull())
            used.insert(m);
    for (QWidget* w : controls) {
        const QString text = TextOf(w);
        if (!MnemonicOf(text).isNull())
            continue;
        // The accessible name stays the plain text (a screen reader reads no "(&A)").
        if (w->accessibleName().isEmpty())
            w->setAccessibleName(QString(text).replace(QStringLiteral("&&"), QStringLiteral("&")));
        SetTextOf(w, WithMnemonic(text, used));
    }
}
