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

// Text was drawn on the context's target, clipped to area: the rectangles whose pixels may have
// changed. Where a fill colour was known, a window shows the pixels and the text is expected (where
// the program placed it), they are found by reading; elsewhere all of area counts. Ink rarely stands
// out of the place it was given, and reading all the way its overhangs might reach, or where no
// copy would compare less for it, costs more than it saves.
std::vector<RECT> changedByText(const DeviceContext& dc, const Surface& target, const RECT& area,
                                const RECT& expected);

// A copy onto window from bitmap with the source at the same place, of part (clipped to both): the
// parts of part where the window may differ from the bitmap. After the copy, noteCopied.
std::vector<RECT> partsToCompare(HWND window, HBITMAP bitmap, const RECT& part);
void noteCopied(HWND window, const RECT& part);

void forgetBitmap(HBITMAP bitmap);
void resetKnown();

}  // namespace emu::gdi
