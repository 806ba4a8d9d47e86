// Window rectangles, client sizes and surfaces. emu draws no frames: a
// window's client area starts at the top-left of its window rectangle.
#include "platform/emu/window_table.h"

using namespace emu::internal;

namespace {

void offsetRect(RECT& rect, LONG dx, LONG dy) {
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
}

// Moves a window and, with it, its children (whose rectangles are in screen coordinates too).
void moveBy(HWND window, LONG dx, LONG dy) {
    if (Window* record = findWindow(window)) offsetRect(record->windowRect, dx, dy);
    for (HWND other : allWindows()) {
        const Window* child = findWindow(other);
        if (child->parent == window && (child->style & WS_CHILD)) moveBy(other, dx, dy);
    }
}

}  // namespace

namespace emu {

Surface& windowSurface(HWND window) {
    static Surface none;
    if (Window* record = findWindow(window)) return record->surface;
    none = Surface{};  // nothing to draw on, whatever a caller wrote into it before
    return none;
}

void setWindowRect(HWND window, const RECT& rect) {
    Window* record = findWindow(window);
    if (!record) return;
    moveBy(window, rect.left - record->windowRect.left, rect.top - record->windowRect.top);
    record->windowRect = rect;
}

void clientResized(HWND window, int width, int height, int sizeType) {
    Window* record = findWindow(window);
    if (!record) return;
    const int oldWidth = record->surface.width;
    const int oldHeight = record->surface.height;
    resizeSurface(*record, width, height);
    forgetWindowSurface(window);
    record->windowRect.right += record->surface.width - oldWidth;
    record->windowRect.bottom += record->surface.height - oldHeight;
    SendMessageA(window, WM_SIZE, static_cast<WPARAM>(sizeType),
                 MAKELPARAM(record->surface.width, record->surface.height));
    if ((record = findWindow(window))) invalidateAfterResize(*record, oldWidth, oldHeight);
}

}  // namespace emu

BOOL GetClientRect(HWND window, LPRECT rect) {
    const Window* record = findWindow(window);
    if (!record || !rect) return FALSE;
    *rect = RECT{0, 0, record->surface.width, record->surface.height};
    return TRUE;
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
    const Window* record = findWindow(window);
    if (!record || !rect) return FALSE;
    *rect = record->windowRect;
    return TRUE;
}

// Moves and sizes the window rectangle; the client size follows what the
// driver reports through clientResized.
BOOL SetWindowPos(HWND window, HWND, int x, int y, int cx, int cy, UINT flags) {
    Window* record = findWindow(window);
    if (!record) return FALSE;
    if (!(flags & SWP_NOMOVE)) {
        const Window* parent = (record->style & WS_CHILD) ? findWindow(record->parent) : nullptr;
        const POINT origin = parent ? POINT{parent->windowRect.left, parent->windowRect.top} : POINT{0, 0};
        moveBy(window, origin.x + x - record->windowRect.left, origin.y + y - record->windowRect.top);
    }
    if (!(flags & SWP_NOSIZE)) {
        record->windowRect.right = record->windowRect.left + cx;
        record->windowRect.bottom = record->windowRect.top + cy;
    }
    return TRUE;
}
