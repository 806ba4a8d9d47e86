#include "platform/qt/coverage_mask.h"

#include <QImage>

#include <algorithm>

namespace qtdriver {
namespace {

enum RunKind : uint16_t { kUncovered = 0, kCovered = 1, kPartly = 2, kEndOfRow = 3 };
constexpr int kKindShift = 14;
constexpr int kLongestRun = (1 << kKindShift) - 1;

RunKind kindOf(uint8_t coverage) {
    return coverage == 0 ? kUncovered : coverage == 255 ? kCovered : kPartly;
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

uint8_t coverageAt(const QImage& image, int x, int y) {
    return uint8_t(reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x] >> 16);
}

}  // namespace

CoverageMask::CoverageMask(const QImage& coverage, QPoint origin) {
    int left = coverage.width(), top = coverage.height(), right = -1, bottom = -1;
    for (int y = 0; y < coverage.height(); ++y)
        for (int x = 0; x < coverage.width(); ++x)
            if (coverageAt(coverage, x, y) != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = y;
            }
    if (right < 0) return;
    const QRect covered(QPoint(left, top), QPoint(right, bottom));
    bounds_ = covered.translated(origin);
    for (int y = covered.top(); y <= covered.bottom(); ++y) {
        int x = covered.left();
        while (x <= covered.right()) {
            const RunKind kind = kindOf(coverageAt(coverage, x, y));
            int length = 0;
            while (x + length <= covered.right() && length < kLongestRun && kindOf(coverageAt(coverage, x + length, y)) == kind)
                ++length;
            if (kind == kPartly)
                for (int i = 0; i < length; ++i) coverage_.push_back(coverageAt(coverage, x + i, y));
            // What is left of a row uncovered needs no run.
            if (kind != kUncovered || x + length <= covered.right()) runs_.push_back(uint16_t(kind << kKindShift | length));
            x += length;
        }
        runs_.push_back(uint16_t(kEndOfRow << kKindShift));
    }
}

void CoverageMask::draw(emu::Surface& target, const QRect& clip, QPoint at, uint32_t pixel) const {
    const QRect area = clip.intersected(QRect(0, 0, target.width, target.height));
    if (area.isEmpty() || !area.intersects(bounds_.translated(at))) return;
    const int rowLeft = at.x() + bounds_.left(), clipLeft = area.left(), clipEnd = area.right() + 1;
    int y = at.y() + bounds_.top(), x = rowLeft;
    const uint8_t* coverage = coverage_.data();
    for (const uint16_t run : runs_) {
        const int kind = run >> kKindShift, length = run & kLongestRun;
        if (kind == kEndOfRow) {
            if (++y > area.bottom()) return;
            x = rowLeft;
            continue;
        }
        const int from = std::max(x, clipLeft), to = std::min(x + length, clipEnd);
        if (y >= area.top() && from < to) {
            uint32_t* const row = target.pixels + size_t(y) * size_t(target.width);
            if (kind == kCovered)
                std::fill(row + from, row + to, pixel);
            else if (kind == kPartly)
                for (int column = from; column < to; ++column) row[column] = blend(pixel, coverage[column - x], row[column]);
        }
        if (kind == kPartly) coverage += length;
        x += length;
    }
}

}  // namespace qtdriver
