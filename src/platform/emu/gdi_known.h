// What the layer knows of pixels without reading them, so that a keystroke's redraw compares and writes
// only what may have changed: where a bitmap holds one of its recent fill colours, and where a window
// holds the pixels of the bitmap it was last copied from at the same place. Every change of a
// surface's pixels is reported with forgetPixels (noteDrawn does it), or what is known goes stale;
// pixels a test writes straight into a surface emu handed out are not seen.
#pragma once

#include "platform/emu/gdi.h"

#include <vector>

namespace emu::gdi {

// Pixels of the context's target inside rect may have changed.
void forgetPixels(const DeviceContext& dc, const RECT& rect);

// The parts of rect, on the context's target, not known to hold pixel: a fill compares and writes
// only them.
std::vector<RECT> partsNotHolding(const DeviceContext& dc, const RECT& rect, uint32_t pixel);
// All of rect (inside the bitmap) now holds pixel.
void noteFilled(HBITMAP bitmap, const RECT& rect, uint32_t pixel);

// Text changed pixels of the context's target inside area, which the driver answered: the rectangles
// whose pixels may have changed. Where a fill colour was known and a window shows the pixels, they
// are found by reading; elsewhere all of area counts, as no copy would compare less for it.
std::vector<RECT> changedByText(const DeviceContext& dc, const Surface& target, const RECT& area);

// A copy onto window from bitmap with the source at the same place, of part (clipped to both): where
// the window may differ from the bitmap. Where the window is known to hold another colour than the
// bitmap, a fill with the bitmap's colour does it without reading either; elsewhere the copy
// compares. After the copy, noteCopied.
struct CopyPlan {
    struct Fill {
        RECT rect;
        uint32_t pixel;
    };
    std::vector<Fill> fills;
    std::vector<RECT> compare;
};
CopyPlan planCopy(HWND window, HBITMAP bitmap, const RECT& part);
void noteCopied(HWND window, const RECT& part);

void forgetBitmap(HBITMAP bitmap);
void resetKnown();

}  // namespace emu::gdi
