// Brushes, pens, fonts, bitmaps and palettes behind GDI handles. Handles are
// numbers looked up in a table, so a deleted or foreign handle is refused
// instead of being followed.

#include "platform/emu/emu.h"
#include "platform/emu/gdi.h"
#include "platform/emu/gdi_known.h"

#include <unordered_map>

namespace emu::gdi {
namespace {

// Stock object indices that the layer keeps beside those of win32.h: the
// font and palette every context starts with.
constexpr int kSystemFont = 13;
constexpr int kDefaultPalette = 15;
constexpr int kStockCount = 18;

// The largest bitmap made: keeps a bad size from exhausting memory.
constexpr int64_t kMaxBitmapPixels = 64 << 20;

struct ObjectTable {
    uintptr_t nextHandle = 0x10000;
    std::unordered_map<uintptr_t, std::unique_ptr<Object>> objects;
    HGDIOBJ stock[kStockCount] = {};
    HGDIOBJ defaultBitmap = nullptr;  // the 1x1 bitmap of a new memory context
};
ObjectTable table;

HGDIOBJ add(std::unique_ptr<Object> object) {
    const uintptr_t value = newHandleValue();
    table.objects[value] = std::move(object);
    return reinterpret_cast<HGDIOBJ>(value);
}

std::unique_ptr<Object> solid(Kind kind, COLORREF colour, bool invisible, int width) {
    auto object = std::make_unique<Object>();
    object->kind = kind;
    object->pixel = pixelOf(colour);
    object->invisible = invisible;
    object->penWidth = width;
    return object;
}

std::unique_ptr<Object> font(int height, int weight, const char* face) {
    auto object = std::make_unique<Object>();
    object->kind = Kind::Font;
    object->request.height = height;
    object->request.weight = weight;
    object->request.charSet = SHIFTJIS_CHARSET;
    object->request.face = face;
    return object;
}

std::unique_ptr<Object> bitmap(int width, int height) {
    auto object = std::make_unique<Object>();
    object->kind = Kind::Bitmap;
    object->pixels.assign(static_cast<size_t>(width) * height, 0xFFFFFFFF);
    object->surface = Surface{width, height, object->pixels.data()};
    return object;
}

std::unique_ptr<Object> makeStock(int index) {
    switch (index) {
    case WHITE_BRUSH: return solid(Kind::Brush, RGB(255, 255, 255), false, 0);
    case BLACK_BRUSH: return solid(Kind::Brush, RGB(0, 0, 0), false, 0);
    case NULL_BRUSH: return solid(Kind::Brush, 0, true, 0);
    case WHITE_PEN: return solid(Kind::Pen, RGB(255, 255, 255), false, 1);
    case BLACK_PEN: return solid(Kind::Pen, RGB(0, 0, 0), false, 1);
    case NULL_PEN: return solid(Kind::Pen, 0, true, 1);
    case kSystemFont: return font(0, FW_NORMAL, "System");
    case DEFAULT_GUI_FONT: return font(-12, FW_NORMAL, "MS UI Gothic");
    case kDefaultPalette: {
        auto palette = std::make_unique<Object>();
        palette->kind = Kind::Palette;
        return palette;
    }
    default: return nullptr;
    }
}

HGDIOBJ stock(int index) {
    if (index < 0 || index >= kStockCount) return nullptr;
    if (table.stock[index] == nullptr) {
        std::unique_ptr<Object> object = makeStock(index);
        if (object == nullptr) return nullptr;
        object->stock = true;
        table.stock[index] = add(std::move(object));
    }
    return table.stock[index];
}

}  // namespace

Object* findObject(HGDIOBJ handle) {
    const auto found = table.objects.find(reinterpret_cast<uintptr_t>(handle));
    return found == table.objects.end() ? nullptr : found->second.get();
}

Object* findObject(HGDIOBJ handle, Kind kind) {
    Object* object = findObject(handle);
    return object != nullptr && object->kind == kind ? object : nullptr;
}

uintptr_t newHandleValue() {
    const uintptr_t value = table.nextHandle;
    table.nextHandle += 0x10;
    return value;
}

void resetObjects() { table = ObjectTable{}; }

HGDIOBJ systemFont() { return stock(kSystemFont); }
HGDIOBJ defaultPalette() { return stock(kDefaultPalette); }

HGDIOBJ defaultBitmap() {
    if (table.defaultBitmap == nullptr) {
        std::unique_ptr<Object> object = bitmap(1, 1);
        object->stock = true;
        table.defaultBitmap = add(std::move(object));
    }
    return table.defaultBitmap;
}

const DriverFont* driverFontOf(HFONT handle) {
    Object* object = findObject(handle, Kind::Font);
    if (object == nullptr) return nullptr;
    if (object->driverFont == nullptr) object->driverFont.reset(driver().createFont(object->request));
    return object->driverFont.get();
}

// Our surfaces are true colour: a palette-relative colour is its RGB value, opaque.
uint32_t pixelOf(COLORREF colour) {
    return 0xFF000000u | static_cast<uint32_t>(GetRValue(colour)) << 16 |
           static_cast<uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
}

}  // namespace emu::gdi

using namespace emu::gdi;

HBRUSH CreateSolidBrush(COLORREF colour) { return static_cast<HBRUSH>(add(solid(Kind::Brush, colour, false, 0))); }

HPEN CreatePen(int style, int width, COLORREF colour) {
    if (style != PS_SOLID && style != PS_NULL) return nullptr;
    // Width 0 is the one-pixel cosmetic pen, as on Windows.
    return static_cast<HPEN>(add(solid(Kind::Pen, colour, style == PS_NULL, width < 1 ? 1 : width)));
}

HFONT CreateFontA(int height, int width, int, int, int weight, DWORD, DWORD, DWORD, DWORD charSet, DWORD, DWORD, DWORD,
                  DWORD pitchAndFamily, LPCSTR face) {
    auto object = std::make_unique<Object>();
    object->kind = Kind::Font;
    object->request = emu::FontRequest{height, width, weight, charSet, pitchAndFamily, face != nullptr ? face : ""};
    object->driverFont.reset(emu::driver().createFont(object->request));
    return static_cast<HFONT>(add(std::move(object)));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    if (width < 0 || height < 0 || static_cast<int64_t>(width) * height > kMaxBitmapPixels) return nullptr;
    // Windows answers a zero size with a 1x1 bitmap.
    std::unique_ptr<Object> object = bitmap(width == 0 ? 1 : width, height == 0 ? 1 : height);
    const RECT whole{0, 0, object->surface.width, object->surface.height};
    const uint32_t blank = object->pixels.front();
    const HBITMAP handle = static_cast<HBITMAP>(add(std::move(object)));
    noteFilled(handle, whole, blank);  // so that drawing on it need not read it first
    return handle;
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (palette == nullptr || palette->palNumEntries == 0) return nullptr;
    auto object = std::make_unique<Object>();
    object->kind = Kind::Palette;
    object->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return static_cast<HPALETTE>(add(std::move(object)));
}

HGDIOBJ GetStockObject(int index) { return stock(index); }

BOOL DeleteObject(HGDIOBJ handle) {
    const Object* object = findObject(handle);
    // A selected object stays: a context must never be left drawing with a deleted one.
    if (object == nullptr || object->stock || isSelected(handle)) return FALSE;
    if (object->kind == Kind::Bitmap) forgetBitmap(static_cast<HBITMAP>(handle));
    table.objects.erase(reinterpret_cast<uintptr_t>(handle));
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ handle) {
    DeviceContext* context = findDc(dc);
    Object* object = findObject(handle);
    if (context == nullptr || object == nullptr) return nullptr;
    DcState& state = context->state;
    HGDIOBJ previous = nullptr;
    switch (object->kind) {
    case Kind::Brush: previous = state.brush, state.brush = static_cast<HBRUSH>(handle); break;
    case Kind::Pen: previous = state.pen, state.pen = static_cast<HPEN>(handle); break;
    case Kind::Font: previous = state.font, state.font = static_cast<HFONT>(handle); break;
    case Kind::Bitmap:
        // A bitmap goes into one memory context at a time.
        if (context->window != nullptr || bitmapSelectedElsewhere(static_cast<HBITMAP>(handle), context))
            return nullptr;
        previous = state.bitmap, state.bitmap = static_cast<HBITMAP>(handle);
        break;
    case Kind::Palette: return nullptr;  // SelectPalette selects palettes
    }
    return previous;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
    DeviceContext* context = findDc(dc);
    if (context == nullptr || findObject(palette, Kind::Palette) == nullptr) return nullptr;
    HPALETTE previous = context->state.palette;
    context->state.palette = palette;
    return previous;
}

// Our surfaces are true colour, so realising maps no entry.
UINT RealizePalette(HDC dc) {
    constexpr UINT kGdiError = 0xFFFFFFFF;
    return findDc(dc) != nullptr ? 0 : kGdiError;
}

emu::Surface* emu::bitmapSurface(HBITMAP handle) {
    Object* object = findObject(handle, Kind::Bitmap);
    return object != nullptr ? &object->surface : nullptr;
}
