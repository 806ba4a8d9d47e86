// The glyphs of a font at which a shaper may do something that depends on the neighbours: start a
// contextual or chained rule, complete a ligature, attach a mark, join cursively, position a pair
// other than by kerning. A run none of whose glyphs is one shapes as its characters shape alone.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

class QRawFont;

namespace qtdriver {

class ShapingTriggers {
public:
    // Read from the font's layout tables; every glyph a trigger where they cannot be read, or where
    // the font shapes by tables these rules do not describe (Apple's morx and kerx).
    explicit ShapingTriggers(const QRawFont& font);
    // From the font's GSUB and GPOS tables as they are in the file; an empty one adds no trigger.
    ShapingTriggers(const QByteArray& gsub, const QByteArray& gpos);
    bool contains(uint32_t glyph) const { return all_ || (glyph < glyphs_.size() && glyphs_[glyph]); }

    // One font's triggers for every size and stretch of it.
    static std::shared_ptr<const ShapingTriggers> of(const QRawFont& font);

private:
    bool all_ = false;
    std::vector<bool> glyphs_;
};

}  // namespace qtdriver
