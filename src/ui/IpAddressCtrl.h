#pragma once
// The IPv4 address field: four numbers 0..255 separated by dots. Its address reads in dotted
// form with empty fields as 0, the way an address control reports an unfilled address.

#include <QLineEdit>

#include <string>

class CIpAddressCtrl : public QLineEdit {
    Q_OBJECT
public:
    explicit CIpAddressCtrl(QWidget* parent = nullptr);

    // "a.b.c.d", each field a decimal number 0..255.
    std::string GetAddressText() const;
    void SetAddressText(const std::string& dotted);
};
