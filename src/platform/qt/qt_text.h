// Where the program's CP932 text meets Qt's UTF-16, and COLORREF meets QColor.
#pragma once

#include "platform/emu/emu.h"

#include <QColor>
#include <QString>

#include <string>
#include <string_view>

namespace qtdriver {

inline QString fromCp932(std::string_view cp932) {
    return QString::fromStdString(emu::cp932ToUtf8(cp932));
}

inline std::string toCp932(const QString& text) {
    return emu::utf8ToCp932(text.toStdString());
}

inline QString fromUtf8(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Qt puts the application name in place of an empty title; a blank keeps a
// caption the program wants empty looking empty.
inline QString captionText(const QString& title) {
    return title.isEmpty() ? QStringLiteral(" ") : title;
}

inline QColor toQColor(COLORREF colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

inline COLORREF toColorRef(const QColor& colour) {
    return RGB(colour.red(), colour.green(), colour.blue());
}

}  // namespace qtdriver
