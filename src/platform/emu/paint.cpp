// Update regions and painting. A window's update region is kept as the union
// rectangle of what was invalidated. Nothing is ever erased: the trainer's
// class has no background brush and every invalidation asks for none.
#include "platform/emu/window_table.h"

#include <algorithm>

using namespace emu::internal;

namespace {

bool isEmpty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

RECT wholeClient(const Window& window) { return RECT{0, 0, window.surface.width, window.surface.height}; }

}  // namespace

namespace emu::internal {

void invalidate(Window& window, const RECT& rect) {
    const RECT clipped{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0),
                       std::min<LONG>(rect.right, window.surface.width),
                       std::min<LONG>(rect.bottom, window.surface.height)};
    if (isEmpty(clipped)) return;
    if (!window.updatePending) {
        window.update = clipped;
        window.updatePending = true;
        return;
    }
    window.update = RECT{std::min(window.update.left, clipped.left), std::min(window.update.top, clipped.top),
                         std::max(window.update.right, clipped.right), std::max(window.update.bottom, clipped.bottom)};
}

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
        if ((window->style & WS_VISIBLE) && window->updatePending && filterAdmits(filter, handle)) return handle;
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

// Takes the update region as the paint rectangle and validates it.
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    Window* record = findWindow(window);
    if (!record || !paint) return nullptr;
    *paint = PAINTSTRUCT{};
    paint->rcPaint = record->updatePending ? record->update : RECT{};
    record->updatePending = false;
    paint->fErase = FALSE;
    paint->hdc = createWindowDC(window);
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    const Window* record = findWindow(window);
    if (!record || !paint) return FALSE;
    releaseWindowDC(paint->hdc);
    if (record->driverWindow && !isEmpty(paint->rcPaint)) emu::driver().present(window, paint->rcPaint);
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    const Window* record = findWindow(window);
    if (!record) return FALSE;
    if ((record->style & WS_VISIBLE) && record->updatePending) SendMessageA(window, WM_PAINT, 0, 0);
    return TRUE;
}
