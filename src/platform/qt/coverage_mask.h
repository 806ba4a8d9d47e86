// A shape rasterised once by Qt and drawn again in any colour without Qt: how much of each pixel it
// covers, kept row by row as spans (so many pixels not covered, so many partly, with a coverage byte for
// each, so many wholly), so that drawing it costs a fill per covered stretch and a blend per edge pixel. Blended as Qt's rasteriser
// blends an opaque colour into an RGB32 image, so it looks as Qt drew it.
#pragma once

#include "platform/emu/driver.h"

#include <QPoint>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <vector>

class QImage;

namespace qtdriver {

class CoverageMask {
public:
    CoverageMask() = default;
    // coverage: an RGB32 image of the shape in white on black (its red channel is the coverage);
    // origin: where the image's top-left pixel lies relative to the shape's own origin.
    CoverageMask(const QImage& coverage, QPoint origin);

    // The shape's origin at `at` in target, pixels outside clip left alone; pixel is 0xFFRRGGBB.
    void draw(emu::Surface& target, const QRect& clip, QPoint at, uint32_t pixel) const;
    // Relative to the shape's origin; empty where no pixel is covered.
    const QRect& bounds() const { return bounds_; }
    size_t bytes() const { return spans_.size() * sizeof(uint16_t) + coverage_.size(); }

private:
    QRect bounds_;
    // For each row of bounds_ its count of spans, then each span's pixels not covered, partly covered and
    // wholly covered, from the left edge of bounds_ on.
    std::vector<uint16_t> spans_;
    std::vector<uint8_t> coverage_;  // one byte for each partly covered pixel, in order
};

}  // namespace qtdriver
