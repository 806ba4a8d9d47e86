// What the GDI files of emu share: the drawing objects behind the handles and
// the device contexts with their state. Not for drivers or the program.
#pragma once

#include "platform/emu/driver.h"
#include "platform/emu/pixel_store.h"
#include "platform/emu/region.h"

#include <memory>
#include <vector>

namespace emu::gdi {

enum class Kind { Brush, Pen, Font, Bitmap, Palette };

struct Object {
    Kind kind = Kind::Brush;
    bool stock = false;  // never deleted
    // brushes and pens
    bool invisible = false;  // NULL_BRUSH, NULL_PEN, PS_NULL
    uint32_t pixel = 0;      // the colour as a surface pixel
    int penWidth = 1;
    // fonts: the driver's font is made when the font is first measured or drawn
    FontRequest request;
    std::unique_ptr<DriverFont> driverFont;
    // bitmaps
    internal::PixelStore pixels;
    Surface surface;
    // palettes
    std::vector<PALETTEENTRY> entries;
};

// What SaveDC saves and RestoreDC puts back.
struct DcState {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;  // memory contexts only
    HPALETTE palette = nullptr;
    COLORREF textColour = 0;
    COLORREF backgroundColour = 0;
    int backgroundMode = 0;
    POINT position{};
};

struct DeviceContext {
    HWND window = nullptr;  // nullptr for a memory context
    DcState state;
    std::vector<DcState> saved;
    bool painting = false;         // made by BeginPaint: draws only inside paintRegion
    internal::Region paintRegion;
    // What a window context changed, presented when it is released: a redraw's changes come in a few
    // tight rectangles for each piece it compared.
    internal::Region drawn{64};
};

// ---- objects (gdi_objects.cpp) ----
// The live object behind a handle, or nullptr.
Object* findObject(HGDIOBJ handle);
Object* findObject(HGDIOBJ handle, Kind kind);
// A fresh handle value; contexts and objects share one series so that one is never taken for the other.
uintptr_t newHandleValue();
void resetObjects();
// The stock objects a new context starts with.
HGDIOBJ systemFont();
HGDIOBJ defaultPalette();
HGDIOBJ defaultBitmap();
// The driver's font of a font object, made on first use (nullptr when the driver gives none).
const DriverFont* driverFontOf(HFONT font);
uint32_t pixelOf(COLORREF colour);

// ---- contexts (gdi_dc.cpp) ----
DeviceContext* findDc(HDC dc);
// The surface a context draws on; nullptr when its window is gone.
Surface* targetOf(DeviceContext& dc);
// True when a context has the object selected, now or in a saved state.
bool isSelected(HGDIOBJ object);
// A memory context other than except that has the bitmap selected now.
bool bitmapSelectedElsewhere(HBITMAP bitmap, const DeviceContext* except);
// Records that pixels inside rect (already clipped to the surface) changed: a window context shows
// them when it is released.
void noteDrawn(DeviceContext& dc, const RECT& rect);
// noteDrawn for a copy onto a window from the bitmap at the same place, which notes what the window
// holds in all of its part when it is done (noteCopied): the window context only shows rect.
void noteShown(DeviceContext& dc, const RECT& rect);
// Records, in such a copy, that a window context's pixels inside rect (clipped to the surface) now
// all hold pixel: the driver is told at once, in the order of the drawing, and the context no longer
// shows rect itself.
void noteWindowFilled(DeviceContext& dc, const RECT& rect, uint32_t pixel);

// Calls draw with each part of rect (already clipped to the surface) that the context may draw on:
// rect itself, or in a paint its pieces inside the update region.
template <class Draw>
void forEachVisiblePart(const DeviceContext& dc, const RECT& rect, Draw&& draw) {
    if (!dc.painting) {
        if (!internal::isEmptyRect(rect)) draw(rect);
        return;
    }
    for (const RECT& part : dc.paintRegion.rects()) {
        const RECT visible = internal::intersection(rect, part);
        if (!internal::isEmptyRect(visible)) draw(visible);
    }
}

}  // namespace emu::gdi
