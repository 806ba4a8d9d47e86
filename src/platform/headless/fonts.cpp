// Synthetic fonts: metrics from the request alone, glyphs drawn as boxes.
#include "platform/headless/headless_driver.h"

#include <algorithm>

namespace headless::detail {
namespace {

int cellHeight(int requestedHeight) {
    if (requestedHeight > 0) return requestedHeight;
    if (requestedHeight == 0) return kDefaultFontHeight;
    return -requestedHeight + (-requestedHeight) / 4;  // the cell around a character height
}

// The byte length of the character at text[i]: 2 for a lead byte with its trail byte.
int characterLength(const char* text, int i, int length) {
    return IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < length ? 2 : 1;
}

bool isBlank(const char* text, int i, int bytes) {
    return bytes == 1 ? text[i] == ' '
                      : static_cast<BYTE>(text[i]) == 0x81 && static_cast<BYTE>(text[i + 1]) == 0x40;  // "　"
}

// Fills rect inside clip and widens touched to hold what it filled.
void fill(emu::Surface& target, const RECT& clip, RECT rect, uint32_t pixel, RECT& touched) {
    rect.left = std::max({rect.left, clip.left, LONG{0}});
    rect.top = std::max({rect.top, clip.top, LONG{0}});
    rect.right = std::min({rect.right, clip.right, static_cast<LONG>(target.width)});
    rect.bottom = std::min({rect.bottom, clip.bottom, static_cast<LONG>(target.height)});
    if (rect.left >= rect.right || rect.top >= rect.bottom) return;
    for (LONG y = rect.top; y < rect.bottom; ++y)
        std::fill(target.pixels + y * target.width + rect.left, target.pixels + y * target.width + rect.right, pixel);
    touched = touched.left >= touched.right
                  ? rect
                  : RECT{std::min(touched.left, rect.left), std::min(touched.top, rect.top),
                         std::max(touched.right, rect.right), std::max(touched.bottom, rect.bottom)};
}

}  // namespace

SyntheticFont::SyntheticFont(const emu::FontRequest& request) : request_(request) {
    metrics_.height = cellHeight(request.height);
    metrics_.internalLeading = metrics_.height / 5;
    metrics_.ascent = metrics_.height - metrics_.height / 5;
    metrics_.descent = metrics_.height - metrics_.ascent;
    metrics_.aveCharWidth = request.width > 0 ? request.width : std::max(1, metrics_.height / 2);
    metrics_.maxCharWidth = 2 * metrics_.aveCharWidth;
    metrics_.weight = request.weight ? request.weight : FW_NORMAL;
}

int SyntheticFont::textWidth(const char* text, int length) const {
    int width = 0;
    for (int i = 0; i < length;) {
        const int bytes = characterLength(text, i, length);
        width += bytes * metrics_.aveCharWidth;
        i += bytes;
    }
    return width;
}

emu::DriverFont* HeadlessDriver::createFont(const emu::FontRequest& request) {
    state().fonts.push_back(request);
    return new SyntheticFont(request);
}

// Each glyph is a solid box of its cell inset by one pixel; opaque mode fills the cell first.
RECT HeadlessDriver::drawText(emu::Surface& target, const RECT& clip, int x, int y, const emu::DriverFont& font,
                              COLORREF colour, bool opaque, COLORREF background, const char* text, int length) {
    const auto& synthetic = static_cast<const SyntheticFont&>(font);
    state().texts.push_back(TextCall{&target, std::string(text, static_cast<size_t>(length)), x, y,
                                     synthetic.request(), colour});
    const int height = synthetic.metrics().height;
    const int unit = synthetic.metrics().aveCharWidth;
    RECT touched{};
    for (int i = 0; i < length;) {
        const int bytes = characterLength(text, i, length);
        const RECT cell{x, y, x + bytes * unit, y + height};
        if (opaque) fill(target, clip, cell, pixelOf(background), touched);
        if (!isBlank(text, i, bytes))
            fill(target, clip, RECT{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1}, pixelOf(colour),
                 touched);
        x = cell.right;
        i += bytes;
    }
    return touched;
}

}  // namespace headless::detail
