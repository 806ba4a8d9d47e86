#include "platform/qt/coverage_mask.h"

#include <QImage>

#include <algorithm>
#include <iterator>

namespace qtdriver {
namespace {

// A count of a span's pixels; a longer stretch goes on in the next span. Qt's raster engine draws no
// image wider than 32,767 pixels, so a row's count of spans fits too.
constexpr int kLongestCount = 0xFFFF;

bool partlyCovers(uint32_t pixel) {
    const uint8_t coverage = uint8_t(pixel >> 16);
    return coverage != 0 && coverage != 255;
}

// Each channel times alpha / 255, rounded, for all four at once.
uint32_t byteMul(uint32_t x, uint32_t alpha) {
    uint32_t redBlue = (x & 0xFF00FFu) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    uint32_t alphaGreen = ((x >> 8) & 0xFF00FFu) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
    return alphaGreen | redBlue;
}

// Qt's blend of an opaque colour over a pixel for one edge pixel: the colour's share and the
// pixel's each rounded, then added (no channel passes 255, the top byte stays 0xFF).
uint32_t blend(uint32_t colour, uint32_t coverage, uint32_t under) {
    return byteMul(colour, coverage) + byteMul(under, 255 - coverage);
}

// The blends of one colour over one background by coverage, kept from mask to mask: a run's
// characters, and the counter and the letter key after key, are drawn in one colour over one
// background, and over a few others between (the strip's red of a wrong key, the key legends over the
// key faces). A blend is never 0 (its top byte is 0xFF), so 0 marks one not computed yet.
uint32_t* blendsOf(uint32_t colour, uint32_t under) {
    struct Blends {
        uint32_t colour = 0, under = 0;
        uint32_t byCoverage[256] = {};
    };
    static Blends kept[4];
    static size_t oldest = 0;
    for (Blends& blends : kept)
        if (blends.colour == colour && blends.under == under) return blends.byCoverage;
    Blends& replaced = kept[oldest];
    oldest = (oldest + 1) % std::size(kept);
    replaced.colour = colour, replaced.under = under;
    std::fill(std::begin(replaced.byCoverage), std::end(replaced.byCoverage), 0u);
    return replaced.byCoverage;
}

}  // namespace

CoverageMask::CoverageMask(const QImage& coverage, QPoint origin) {
    const auto line = [&coverage](int y) {
        return reinterpret_cast<const uint32_t*>(coverage.constScanLine(y));
    };
    const auto covers = [](uint32_t pixel) { return (pixel & 0xFF0000u) != 0; };
    // QImage's sizes are calls the compiler cannot lift out of a loop.
    const int width = coverage.width(), height = coverage.height();
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uint32_t* const pixels = line(y);
        uint32_t any = 0;  // a whole row at a time (vector loads) before looking for its ends
        for (int x = 0; x < width; ++x) any |= pixels[x];
        if (!covers(any)) continue;
        int first = 0, last = width - 1;
        while (!covers(pixels[first])) ++first;
        while (!covers(pixels[last])) --last;
        left = std::min(left, first), right = std::max(right, last);
        top = std::min(top, y), bottom = y;
    }
    if (right < 0) return;
    bounds_ = QRect(QPoint(left, top), QPoint(right, bottom)).translated(origin);
    for (int y = top; y <= bottom; ++y) {
        const uint32_t* const pixels = line(y);
        const size_t countAt = spans_.size();
        spans_.push_back(0);
        for (int x = left; x <= right;) {
            int uncovered = 0, partly = 0, covered = 0;
            for (; x <= right && uncovered < kLongestCount && !covers(pixels[x]); ++x) ++uncovered;
            for (; x <= right && partly < kLongestCount && partlyCovers(pixels[x]); ++x, ++partly)
                coverage_.push_back(uint8_t(pixels[x] >> 16));
            for (; x <= right && covered < kLongestCount && uint8_t(pixels[x] >> 16) == 255; ++x) ++covered;
            if (partly + covered == 0 && x > right) break;  // what is left of a row uncovered needs no span
            spans_.insert(spans_.end(), {uint16_t(uncovered), uint16_t(partly), uint16_t(covered)});
            ++spans_[countAt];
        }
    }
}

void CoverageMask::draw(emu::Surface& target, const QRect& clip, QPoint at, uint32_t pixel) const {
    const QRect area = clip.intersected(QRect(0, 0, target.width, target.height));
    const QRect placed = bounds_.translated(at);
    if (area.isEmpty() || !area.intersects(placed)) return;
    const int rowLeft = placed.left(), clipLeft = area.left(), clipEnd = area.right() + 1;
    // A letter's edges lie mostly over one colour, taken from a corner of its box: their blends over
    // it are looked up, each computed once.
    const uint32_t under = target.pixels[size_t(std::max(area.top(), placed.top())) * size_t(target.width) +
                                         size_t(std::max(area.left(), placed.left()))];
    uint32_t* const blendsOverUnder = blendsOf(pixel, under);
    const auto edge = [&](uint32_t& destination, uint8_t cover) {
        if (destination != under) {
            destination = blend(pixel, cover, destination);
            return;
        }
        uint32_t& blended = blendsOverUnder[cover];
        if (blended == 0) blended = blend(pixel, cover, under);
        destination = blended;
    };
    // Rows wholly inside the clip, the usual case, are drawn without cutting each span to it.
    const bool rowsWhole = clipLeft <= placed.left() && placed.right() < clipEnd;
    const uint16_t* span = spans_.data();
    const uint8_t* coverage = coverage_.data();
    const int lastRow = std::min(area.bottom(), placed.bottom());
    for (int y = placed.top(); y <= lastRow; ++y) {
        const int spans = *span++;
        if (y < area.top()) {
            for (int i = 0; i < spans; ++i) coverage += span[3 * i + 1];
            span += 3 * spans;
            continue;
        }
        uint32_t* const row = target.pixels + size_t(y) * size_t(target.width);
        int x = rowLeft;
        for (int i = 0; i < spans; ++i, span += 3) {
            x += span[0];
            const int partly = span[1], covered = span[2];
            if (rowsWhole) {
                for (int k = 0; k < partly; ++k) edge(row[x + k], coverage[k]);
                std::fill(row + x + partly, row + x + partly + covered, pixel);
            } else {
                const int edgeEnd = std::min(x + partly, clipEnd);
                for (int column = std::max(x, clipLeft); column < edgeEnd; ++column)
                    edge(row[column], coverage[column - x]);
                const int from = std::max(x + partly, clipLeft), to = std::min(x + partly + covered, clipEnd);
                if (from < to) std::fill(row + from, row + to, pixel);
            }
            coverage += partly;
            x += partly + covered;
        }
    }
}

}  // namespace qtdriver
