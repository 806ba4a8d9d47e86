// Where the program's CP932 text meets Qt's UTF-16, and COLORREF meets QColor.
#pragma once

#include "platform/emu/emu.h"

#include <QColor>
#include <QString>

#include <string>
#include <string_view>

namespace qtdriver {

// ASCII and half-width kana, nearly all of the short texts a keystroke draws (the counter, a letter),
// follow from their bytes alone; only the rest goes through the converter, which costs more than the
// drawing of the text.
inline QString fromCp932(std::string_view cp932) {
    QString text(static_cast<qsizetype>(cp932.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : cp932) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80)
            *out++ = b;
        else if (b >= 0xA1 && b <= 0xDF)
            *out++ = static_cast<char16_t>(0xFF61 + (b - 0xA1));
        else
            return QString::fromStdString(emu::cp932ToUtf8(cp932));
    }
    return text;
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
