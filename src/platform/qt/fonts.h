// CreateFontA on Qt, read as GDI reads it: the Windows faces the settings name
// mapped to installed Japanese fonts, the cell or character height, the
// average width of the narrow characters (the glyphs stretched to it) and a
// synthetic bold; text measured and drawn into emu's surfaces.
#pragma once

#include "platform/emu/driver.h"
#include "platform/qt/coverage_mask.h"
#include "platform/qt/shaping_triggers.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRawFont>
#include <QRect>
#include <QString>

#include <array>
#include <memory>
#include <string>

namespace qtdriver {

class QtFont : public emu::DriverFont {
public:
    // scale: device pixels per layer pixel of the defaults (the height-0 cell).
    QtFont(const emu::FontRequest& request, qreal scale);
    emu::FontMetrics metrics() const override { return metrics_; }
    int textWidth(const char* text, int length) const override;
    const QFont& font() const { return font_; }
    // The face has no weight as heavy as asked: strokes drawn thicker by this many pixels.
    qreal boldStrength() const { return boldStrength_; }

    // A run of text as Qt sees it, shaped once. Drawing a run measures it two or three times over
    // (centring, the changed area, the drawing itself), and a keystroke measures and draws the same few
    // runs of a font again (the counter, the letter), so the last few runs are kept.
    struct Run {
        std::string cp932;
        QString text;
        int width = 0;
        QRect ink;  // covers every pixel the run sets when drawn with its baseline origin at (0, 0)
        // Drawn character by character from glyph(), not by Qt: emboldened text, a large character
        // alone, and a run each of whose characters is plain.
        bool fromMasks = false;
        // Qt's glyphs and their places, the baseline origin at (0, 0); empty where Qt draws the text
        // itself (tabs and other control characters, which Qt's painter lays out on its own).
        QList<QGlyphRun> glyphs;
    };
    const Run& run(const char* text, int length) const;

    // One character rasterised, emboldened where the font is, its baseline origin at (0, 0). Filling
    // the outline of the program's large letter took most of a keystroke's time; drawn from the
    // mask it is a few fills.
    struct Glyph {
        CoverageMask mask;
        int advance = 0;  // without the synthetic bold's extra pixel
        // In any run of plain characters Qt draws exactly this mask at the pen, and advances the pen
        // by exactly this much: a glyph of this font that Qt keeps rasterised in grey, whole pixels
        // wide, that no shaping rule of the font changes beside other characters.
        bool plain = false;
    };
    const Glyph& glyph(char32_t character) const;

    // Screens make their fonts again for each painting: fonts that draw alike share their glyphs, so
    // a font made again finds its characters rasterised. A few kinds are kept beside those alive.
    struct GlyphStore;
    static int glyphStoresKept();

private:
    void layOut(Run& run) const;
    // The width and glyph boxes of a run of plain characters, summed from their glyphs without
    // shaping the run; false where any character is not plain.
    bool measureFromMasks(const QString& text, int& width, QRect& glyphBoxes) const;
    bool plainAlone(char32_t character, const QImage& coverage) const;
    GlyphStore& store() const;

    QFont font_;
    qreal boldStrength_ = 0;
    emu::FontMetrics metrics_;
    mutable std::array<Run, 8> runs_;  // the most recently used first
    mutable std::shared_ptr<GlyphStore> glyphs_;
};

// The font a Qt widget shows for a request (a dialog's template font): widgets draw it with Qt's own
// bold, which covers their small sizes.
QFont widgetFont(const emu::FontRequest& request);

// The name Qt knows an installed family by (in a Japanese locale "IPAゴシック" for "IPAGothic");
// empty when it is not installed.
QString installedName(const QString& family);

// The installed family that stands in for a face (CP932 name, GDI pitch flags).
QString familyFor(const std::string& faceCp932, unsigned pitchAndFamily);

// Whether any installed font covers Japanese; without one every Japanese text is boxes.
bool japaneseFontInstalled();

// The average advance of the face's narrow (half-width) characters, GDI's average character width.
int narrowCharWidth(const QFont& font);

// GDI's synthetic bold of one character, its baseline origin at (0, 0): the glyph united with a
// stroke as thick as strength around it, moved so that its left and bottom edges stay where they are.
QPainterPath emboldenedOutline(const QFont& font, qreal strength, const QString& character);

// Answers a rectangle inside clip that holds every pixel changed.
RECT drawText(emu::Surface& target, const RECT& clip, int x, int y, const QtFont& font, COLORREF colour,
              bool opaque, COLORREF background, const char* text, int length);

}  // namespace qtdriver
