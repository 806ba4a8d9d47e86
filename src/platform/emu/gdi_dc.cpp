// Device contexts: memory contexts drawing on their selected bitmap, window
// contexts drawing on the window's surface, and the SaveDC/RestoreDC stack.

#include "platform/emu/emu.h"
#include "platform/emu/gdi.h"
#include "platform/emu/gdi_known.h"
#include "platform/emu/internal.h"

#include <algorithm>
#include <unordered_map>

namespace emu::gdi {
namespace {

std::unordered_map<uintptr_t, std::unique_ptr<DeviceContext>> contexts;

HDC addContext(HWND window) {
    auto context = std::make_unique<DeviceContext>();
    context->window = window;
    DcState& state = context->state;
    state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    state.font = static_cast<HFONT>(systemFont());
    state.palette = static_cast<HPALETTE>(defaultPalette());
    if (window == nullptr) state.bitmap = static_cast<HBITMAP>(defaultBitmap());
    state.textColour = RGB(0, 0, 0);
    state.backgroundColour = RGB(255, 255, 255);
    state.backgroundMode = OPAQUE;
    const uintptr_t value = newHandleValue();
    contexts[value] = std::move(context);
    return reinterpret_cast<HDC>(value);
}

bool stateSelects(const DcState& state, HGDIOBJ object) {
    return state.pen == object || state.brush == object || state.font == object || state.bitmap == object ||
           state.palette == object;
}

}  // namespace

DeviceContext* findDc(HDC dc) {
    const auto found = contexts.find(reinterpret_cast<uintptr_t>(dc));
    return found == contexts.end() ? nullptr : found->second.get();
}

Surface* targetOf(DeviceContext& dc) {
    if (dc.window == nullptr) return bitmapSurface(dc.state.bitmap);
    return internal::isWindow(dc.window) ? &windowSurface(dc.window) : nullptr;
}

bool isSelected(HGDIOBJ object) {
    for (const auto& [value, context] : contexts) {
        if (stateSelects(context->state, object)) return true;
        for (const DcState& saved : context->saved)
            if (stateSelects(saved, object)) return true;
    }
    return false;
}

bool bitmapSelectedElsewhere(HBITMAP bitmap, const DeviceContext* except) {
    for (const auto& [value, context] : contexts)
        if (context.get() != except && context->state.bitmap == bitmap) return true;
    return false;
}

void noteDrawn(DeviceContext& dc, const RECT& rect) {
    if (dc.window != nullptr) dc.drawn.add(rect);
    forgetPixels(dc, rect);
}

// Forgetting rect first would only be undone by noteCopied, band by band.
void noteShown(DeviceContext& dc, const RECT& rect) { dc.drawn.add(rect); }

void noteWindowFilled(DeviceContext& dc, const RECT& rect, uint32_t pixel) {
    dc.drawn.subtract(rect);
    driver().presentFill(dc.window, rect, pixel);
}

}  // namespace emu::gdi

using namespace emu::gdi;

namespace emu::internal {

HDC createWindowDC(HWND window) { return isWindow(window) ? addContext(window) : nullptr; }

HDC createPaintDC(HWND window, const Region& region) {
    const HDC dc = createWindowDC(window);
    if (DeviceContext* context = findDc(dc)) {
        context->painting = true;
        context->paintRegion = region;
    }
    return dc;
}

void releaseWindowDC(HDC dc) {
    DeviceContext* context = findDc(dc);
    if (context == nullptr || context->window == nullptr) return;
    if (isWindow(context->window))
        for (const RECT& rect : context->drawn.rects()) driver().present(context->window, rect);
    contexts.erase(reinterpret_cast<uintptr_t>(dc));
}

void resetGdi() {
    contexts.clear();
    resetObjects();
    resetKnown();
}

}  // namespace emu::internal

emu::Surface* emu::dcSurface(HDC dc) {
    DeviceContext* context = findDc(dc);
    return context != nullptr ? targetOf(*context) : nullptr;
}

HDC GetDC(HWND window) { return emu::internal::createWindowDC(window); }

int ReleaseDC(HWND window, HDC dc) {
    const DeviceContext* context = findDc(dc);
    if (context == nullptr || context->window == nullptr || context->window != window) return 0;
    emu::internal::releaseWindowDC(dc);
    return 1;
}

HDC CreateCompatibleDC(HDC dc) {
    if (dc != nullptr && findDc(dc) == nullptr) return nullptr;
    return addContext(nullptr);
}

// Window contexts end with ReleaseDC, as on Windows.
BOOL DeleteDC(HDC dc) {
    const DeviceContext* context = findDc(dc);
    if (context == nullptr || context->window != nullptr) return FALSE;
    contexts.erase(reinterpret_cast<uintptr_t>(dc));
    return TRUE;
}

int SaveDC(HDC dc) {
    DeviceContext* context = findDc(dc);
    if (context == nullptr) return 0;
    context->saved.push_back(context->state);
    return static_cast<int>(context->saved.size());
}

// A positive level restores the state that SaveDC numbered so; a negative one
// counts back from the latest save (-1 is the latest). Later saves are dropped.
BOOL RestoreDC(HDC dc, int savedDC) {
    DeviceContext* context = findDc(dc);
    if (context == nullptr) return FALSE;
    const int depth = static_cast<int>(context->saved.size());
    const int level = savedDC < 0 ? depth + 1 + savedDC : savedDC;
    if (savedDC == 0 || level < 1 || level > depth) return FALSE;
    context->state = context->saved[level - 1];
    context->saved.resize(level - 1);
    return TRUE;
}
