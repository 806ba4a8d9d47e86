// The name box of the name dialog: the auto-repeats of a key held since before the dialog are dropped.
#include "drill/name_edit.h"

namespace {

WNDPROC editProcedure;
bool struckHere[256];  // by scan code: pressed since the dialog was shown, and not let go since

BYTE scanCode(LPARAM lParam) { return BYTE((DWORD(lParam) >> 16) & 0xFF); }
bool wasDown(LPARAM lParam) { return (DWORD(lParam) & (1u << 30)) != 0; }

// A key-down with the key already down is an auto-repeat, and its character carries the same bit.
LRESULT CALLBACK nameEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!wasDown(lParam)) struckHere[scanCode(lParam)] = true;
        [[fallthrough]];
    case WM_CHAR:
    case WM_SYSCHAR:
        if (wasDown(lParam) && !struckHere[scanCode(lParam)]) return 0;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP: struckHere[scanCode(lParam)] = false; break;
    default: break;
    }
    return CallWindowProcW(editProcedure, edit, message, wParam, lParam);
}

}  // namespace

// The Unicode form keeps the edit box a Unicode window, so a double-byte character typed into it is
// still one character; only lParam is looked at here, which both forms share.
void ignoreHeldKeys(HWND edit) {
    for (bool& key : struckHere) key = false;
    editProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(nameEditProc)));
}
