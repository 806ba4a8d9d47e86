// CreateFontA on Qt: the Windows faces the settings name, mapped to installed
// Japanese fonts, at the height and average width asked for; text measured
// and drawn into emu's surfaces.
#pragma once

#include "platform/emu/driver.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

#include <string>

namespace qtdriver {

class QtFont : public emu::DriverFont {
public:
    explicit QtFont(const emu::FontRequest& request);
    emu::FontMetrics metrics() const override { return metrics_; }
    int textWidth(const char* text, int length) const override;
    const QFont& font() const { return font_; }

    // A run of text as Qt sees it. Drawing a run measures it two or three times over (centring, the
    // changed area, the drawing itself), so the last run is kept.
    struct Run {
        std::string cp932;
        QString text;
        int width = 0;
        QRect ink;  // covers every pixel the run sets when drawn with its baseline origin at (0, 0)
    };
    const Run& run(const char* text, int length) const;

private:
    QFont font_;
    emu::FontMetrics metrics_;
    mutable Run last_;
};

// The installed family that stands in for a face (CP932 name, GDI pitch flags, weight).
QString familyFor(const std::string& faceCp932, unsigned pitchAndFamily, int weight);

void drawText(emu::Surface& target, const RECT& clip, int x, int y, const QtFont& font, COLORREF colour,
              bool opaque, COLORREF background, const char* text, int length);

}  // namespace qtdriver
