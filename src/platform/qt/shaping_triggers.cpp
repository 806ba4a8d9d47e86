/*
 * Builds a font's trigger set from its raw GSUB and GPOS tables and keeps one shared set per
 * family and style for the life of the process.
 */
#include "platform/qt/shaping_triggers.h"

#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <QString>

namespace qtdriver {

ShapingTriggers::ShapingTriggers(const QRawFont& font) {
    if (!font.isValid() || !font.fontTable("morx").isEmpty() || !font.fontTable("kerx").isEmpty())
        all_ = true;
    else
        *this = ShapingTriggers(font.fontTable("GSUB"), font.fontTable("GPOS"));
}

std::shared_ptr<const ShapingTriggers> ShapingTriggers::of(const QRawFont& font) {
    static QHash<QString, std::shared_ptr<const ShapingTriggers>> known;
    // The newline keeps family "AB" with style "C" apart from "A" with "BC".
    const QString key = font.familyName() + QLatin1Char('\n') + font.styleName();
    auto& triggers = known[key];
    if (!triggers) triggers = std::make_shared<const ShapingTriggers>(font);
    return triggers;
}

}  // namespace qtdriver
