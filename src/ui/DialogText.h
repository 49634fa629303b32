#pragma once
// The core keeps its texts as UTF-8; dialogs show them as QString.

#include <QString>

#include <string>
#include <string_view>

inline QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

inline QString Q(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QString Q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
