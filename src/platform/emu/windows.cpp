// Creating, showing and destroying windows, and the default window procedure.
#include "platform/emu/window_table.h"

#include <algorithm>
#include <cstring>

using namespace emu::internal;

namespace {

LRESULT hitTest(const Window& window, LPARAM lParam) {
    const POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    const RECT& outer = window.windowRect;
    const bool inClient = point.x >= outer.left && point.x < outer.left + window.surface.width &&
                          point.y >= outer.top && point.y < outer.top + window.surface.height;
    // The frame, where there is one, is the driver's: anything else is nowhere.
    constexpr LRESULT kNowhere = 0;
    return inClient ? HTCLIENT : kNowhere;
}

LRESULT setText(Window& window, const char* text) {
    window.text = text ? text : "";
    if (window.control)
        emu::driver().controlTextChanged(window.handle);
    else if (window.driverWindow)
        emu::driver().windowTitleChanged(window.handle, window.text.c_str());
    return TRUE;
}

LRESULT getText(const Window& window, WPARAM size, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0) return 0;
    const size_t count = std::min<size_t>(window.text.size(), size - 1);
    std::memcpy(out, window.text.data(), count);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

LRESULT validateByPainting(HWND window) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    return 0;
}

void destroyWhere(bool (*related)(const Window&, HWND), HWND window) {
    for (HWND other : allWindows()) {
        const Window* record = findWindow(other);
        if (record && related(*record, window)) DestroyWindow(other);
    }
}

bool ownedBy(const Window& record, HWND owner) { return record.parent == owner && !(record.style & WS_CHILD); }
bool childOf(const Window& record, HWND parent) { return record.parent == parent && (record.style & WS_CHILD); }

}  // namespace

namespace emu {

HWND mainWindow() {
    for (HWND window : allWindows())
        if (findWindow(window)->driverWindow) return window;
    return nullptr;
}

}  // namespace emu

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE, LPVOID) {
    const WindowClass* windowClass = findWindowClass(className);
    const Window* parentRecord = findWindow(parent);
    const bool child = style & WS_CHILD;
    if (!windowClass || (child && !parentRecord)) return nullptr;

    // A top-level window gets its surface once the driver tells the client size it really has (its
    // menu bar and frame taken off): a provisional one at the asked size would be whitened and copied
    // only to be replaced.
    Window& record = child ? addWindow(width, height) : addWindow(0, 0);
    const HWND handle = record.handle;
    record.procedure = windowClass->procedure;
    record.classStyle = windowClass->style;
    record.style = style & ~WS_VISIBLE;  // ShowWindow below makes it visible
    record.exStyle = exStyle;
    record.text = windowName ? windowName : "";
    record.parent = parentRecord ? parent : nullptr;
    if (child) {
        // A child sits in its parent's client area; its id travels in the menu argument.
        record.windowRect = RECT{parentRecord->windowRect.left + x, parentRecord->windowRect.top + y,
                                 parentRecord->windowRect.left + x + width, parentRecord->windowRect.top + y + height};
        record.id = static_cast<int>(reinterpret_cast<intptr_t>(menu));
    } else {
        record.windowRect = RECT{x, y, x + width, y + height};
        record.menu = menu ? menu : windowClass->menuId ? createMenu(windowClass->menuId, handle) : nullptr;
        record.driverWindow = true;
        record.iconId = windowClass->iconId;
        const SIZE client = emu::driver().windowCreated(handle, record.text.c_str(), x, y, width, height);
        resizeSurface(record, client.cx, client.cy);
    }

    // Our subset has no CREATESTRUCT; the procedures read nothing from lParam.
    if (SendMessageA(handle, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    const Window* created = findWindow(handle);
    if (!created) return nullptr;
    SendMessageA(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(created->surface.width, created->surface.height));
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    return handle;
}

BOOL ShowWindow(HWND window, int command) {
    Window* record = findWindow(window);
    if (!record) return FALSE;
    const bool wasVisible = record->style & WS_VISIBLE;
    if (command == SW_HIDE) {
        record->style &= ~WS_VISIBLE;
    } else if (!wasVisible) {
        record->style |= WS_VISIBLE;
        invalidate(*record, RECT{0, 0, record->surface.width, record->surface.height});
        if (record->driverWindow) emu::driver().windowShown(window);
    }
    return wasVisible;
}

BOOL DestroyWindow(HWND window) {
    Window* record = findWindow(window);
    if (!record) return FALSE;
    if (record->destroying) return TRUE;
    record->destroying = true;
    destroyWhere(ownedBy, window);
    SendMessageA(window, WM_DESTROY, 0, 0);
    destroyWhere(childOf, window);

    record = findWindow(window);
    forgetTimers(window);
    forgetMessages(window);
    destroyMenu(record->menu);
    const bool announced = record->driverWindow;
    removeWindow(window);
    if (announced) emu::driver().windowDestroyed(window);
    return TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* record = findWindow(window);
    if (!record) return 0;
    switch (message) {
        case WM_NCHITTEST: return hitTest(*record, lParam);
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_SETTEXT: return setText(*record, reinterpret_cast<const char*>(lParam));
        case WM_GETTEXT: return getText(*record, wParam, lParam);
        case WM_PAINT: return validateByPainting(window);
        default: return 0;
    }
}
