/*
 * A line edit whose validator accepts only dot-separated groups of up to three digits.
 * GetAddressText reads it back as exactly four numbers.
 */
#include "ui/IpAddressCtrl.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

CIpAddressCtrl::CIpAddressCtrl(QWidget* parent) : QLineEdit(parent) {
    // Up to four fields of up to three digits; each field is bounded when read.
    static const QRegularExpression re(QStringLiteral("^(\\d{0,3})(\\.\\d{0,3}){0,3}$"));
    setValidator(new QRegularExpressionValidator(re, this));
    setMaxLength(15);
}

std::string CIpAddressCtrl::GetAddressText() const {
    const QStringList fields = text().split(QLatin1Char('.'));
    std::string out;
    for (int i = 0; i < 4; ++i) {
        int value = 0;
        if (i < fields.size() && !fields[i].isEmpty())
            value = qBound(0, fields[i].toInt(), 255);
        if (i)
            out += '.';
        out += std::to_string(value);
    }
    return out;
}

void CIpAddressCtrl::SetAddressText(const std::string& dotted) {
    setText(QString::fromStdString(dotted));
}
