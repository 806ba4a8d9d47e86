// SetAccessibleTextA: handed to the driver, which knows the accessibility bus, if there is one.
#include "platform/emu/driver.h"
#include "platform/emu/emu.h"
#include "platform/emu/internal.h"

void SetAccessibleTextA(HWND window, LPCSTR name, LPCSTR text) {
    if (!emu::internal::isWindow(window)) return;
    emu::driver().accessibleTextChanged(window, name ? name : "", text ? text : "");
}
