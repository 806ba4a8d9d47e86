// Update regions and painting. A window's update region is what was invalidated,
// and a paint draws only inside it, as on Windows; BeginPaint's rectangle is the
// region's bounds. Nothing is ever erased: the trainer's class has no background
// brush and every invalidation asks for none.
#include "platform/emu/window_table.h"

using namespace emu::internal;

namespace {

RECT wholeClient(const Window& window) { return RECT{0, 0, window.surface.width, window.surface.height}; }

}  // namespace

namespace emu::internal {

void invalidate(Window& window, const RECT& rect) { window.update.add(intersection(rect, wholeClient(window))); }

void invalidateAfterResize(Window& window, int oldWidth, int oldHeight) {
    const int width = window.surface.width;
    const int height = window.surface.height;
    const bool redrawAll = ((window.classStyle & CS_HREDRAW) && width != oldWidth) ||
                           ((window.classStyle & CS_VREDRAW) && height != oldHeight);
    if (redrawAll) {
        invalidate(window, wholeClient(window));
        return;
    }
    // Otherwise only what the larger size uncovered.
    invalidate(window, RECT{oldWidth, 0, width, height});
    invalidate(window, RECT{0, oldHeight, width, height});
}

HWND windowToPaint(HWND filter) {
    for (HWND handle : allWindows()) {
        const Window* window = findWindow(handle);
        if ((window->style & WS_VISIBLE) && !window->update.empty() && filterAdmits(filter, handle)) return handle;
    }
    return nullptr;
}

}  // namespace emu::internal

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL) {
    Window* record = findWindow(window);
    if (!record) return FALSE;
    invalidate(*record, rect ? *rect : wholeClient(*record));
    return TRUE;
}

// Takes the update region for the paint and validates it.
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    Window* record = findWindow(window);
    if (!record || !paint) return nullptr;
    *paint = PAINTSTRUCT{};
    record->update.clipTo(wholeClient(*record));  // the surface may have shrunk since
    paint->rcPaint = record->update.bounds();
    paint->fErase = FALSE;
    paint->hdc = createPaintDC(window, record->update);
    record->update.clear();
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (!findWindow(window) || !paint) return FALSE;
    releaseWindowDC(paint->hdc);
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    const Window* record = findWindow(window);
    if (!record) return FALSE;
    if ((record->style & WS_VISIBLE) && !record->update.empty()) SendMessageA(window, WM_PAINT, 0, 0);
    return TRUE;
}
