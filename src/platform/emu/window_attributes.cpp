// A window's procedure, parent and text.
#include "platform/emu/window_table.h"

using namespace emu::internal;

namespace emu {

WNDPROC windowProc(HWND window) {
    const Window* record = findWindow(window);
    return record ? record->procedure : nullptr;
}

}  // namespace emu

// Only the procedure is kept: swapping it takes effect with the very next message.
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
    Window* record = findWindow(window);
    if (!record || index != GWLP_WNDPROC || !value) return 0;
    const WNDPROC previous = record->procedure;
    record->procedure = reinterpret_cast<WNDPROC>(value);
    return reinterpret_cast<LONG_PTR>(previous);
}

// No window here is Unicode or ANSI: the W forms are the A forms.
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) { return SetWindowLongPtrA(window, index, value); }

// The procedure a subclass replaced, called with a message the subclass passes on.
LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

LONG_PTR GetWindowLongPtrA(HWND window, int index) {
    const Window* record = findWindow(window);
    if (!record || index != GWLP_WNDPROC) return 0;
    return reinterpret_cast<LONG_PTR>(record->procedure);
}

// The parent of a child window, the owner of a popup.
HWND GetParent(HWND window) {
    const Window* record = findWindow(window);
    return record ? record->parent : nullptr;
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    if (!findWindow(window)) return FALSE;
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}
