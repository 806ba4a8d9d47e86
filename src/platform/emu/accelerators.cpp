// Accelerator tables from the resources. A handle is the table's resource id
// above a base, so a table needs no state of its own.
#include "platform/emu/window_table.h"

using namespace emu::internal;

namespace {

constexpr uintptr_t kAcceleratorHandleBase = 0x30000;

const AcceleratorTable* tableOf(HACCEL handle) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    if (value <= kAcceleratorHandleBase || value > kAcceleratorHandleBase + 0xFFFF) return nullptr;
    return findAcceleratorTable(static_cast<int>(value - kAcceleratorHandleBase));
}

// Shift, Ctrl and Alt must be held exactly as the entry asks.
bool modifiersMatch(BYTE flags) {
    emu::Driver& driver = emu::driver();
    return driver.keyDown(VK_SHIFT) == bool(flags & FSHIFT) && driver.keyDown(VK_CONTROL) == bool(flags & FCONTROL) &&
           driver.keyDown(VK_MENU) == bool(flags & FALT);
}

}  // namespace

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    const int id = static_cast<int>(reinterpret_cast<uintptr_t>(name));
    if (!findAcceleratorTable(id)) return nullptr;
    return reinterpret_cast<HACCEL>(kAcceleratorHandleBase + id);
}

// A key-down matching a virtual-key entry becomes WM_COMMAND (high word 1:
// from an accelerator), sent to the window at once.
int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg) {
    const AcceleratorTable* accelerators = tableOf(table);
    if (!accelerators || !msg || !isWindow(window)) return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return 0;
    for (int i = 0; i < accelerators->count; ++i) {
        const AcceleratorEntry& entry = accelerators->entries[i];
        if ((entry.flags & FVIRTKEY) && entry.key == msg->wParam && modifiersMatch(entry.flags)) {
            SendMessageA(window, WM_COMMAND, MAKEWPARAM(entry.command, 1), 0);
            return 1;
        }
    }
    return 0;
}
