// The controls of a dialog: child windows with an id, a text and, for edit
// controls, a limit on what the user may type.
#include "platform/emu/window_table.h"

#include <algorithm>

using namespace emu::internal;

namespace {

constexpr int kDefaultEditLimit = 32767;     // an edit control's limit before EM_LIMITTEXT
constexpr int kMaximumEditLimit = 0x7FFFFFFE;  // what EM_LIMITTEXT 0 means for a single-line edit

LRESULT limitText(Window& control, WPARAM limit) {
    if (control.control && control.control->className == "EDIT")
        control.control->textLimit = limit == 0 ? kMaximumEditLimit
                                                : static_cast<int>(std::min<WPARAM>(limit, kMaximumEditLimit));
    return 0;
}

// How much of text fits in limit bytes without splitting a double-byte character.
size_t fittingLength(const char* text, size_t limit) {
    size_t length = 0;
    while (text[length]) {
        const size_t next = length + (IsDBCSLeadByte(static_cast<BYTE>(text[length])) && text[length + 1] ? 2 : 1);
        if (next > limit) break;
        length = next;
    }
    return length;
}

}  // namespace

namespace emu::internal {

LRESULT CALLBACK controlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* record = findWindow(control);
    if (record && message == EM_LIMITTEXT) return limitText(*record, wParam);
    return DefWindowProcA(control, message, wParam, lParam);
}

}  // namespace emu::internal

namespace emu {

// What the user typed: cut to the control's limit, and no notice to the driver, which knows.
void setControlText(HWND dialog, int id, const char* textCp932) {
    Window* control = findWindow(GetDlgItem(dialog, id));
    if (!control || !control->control) return;
    const int limit = control->control->textLimit ? control->control->textLimit : kDefaultEditLimit;
    const char* text = textCp932 ? textCp932 : "";
    control->text.assign(text, fittingLength(text, static_cast<size_t>(limit)));
}

}  // namespace emu

HWND GetDlgItem(HWND dialog, int id) {
    for (HWND handle : allWindows()) {
        const Window* window = findWindow(handle);
        if (window->parent == dialog && (window->style & WS_CHILD) && window->id == id) return handle;
    }
    return nullptr;
}

// At most maxCount - 1 bytes and a NUL; answers the bytes copied.
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount) {
    if (!text || maxCount <= 0) return 0;
    const HWND control = GetDlgItem(dialog, id);
    if (!control) {
        text[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(SendMessageA(control, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                          reinterpret_cast<LPARAM>(text)));
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) { return SetWindowTextA(GetDlgItem(dialog, id), text); }

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageA(control, message, wParam, lParam) : 0;
}
