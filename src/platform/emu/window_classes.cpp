// Registered window classes. Names compare without regard to case, as on Windows.
#include "platform/emu/window_table.h"

#include <map>
#include <strings.h>

namespace emu::internal {
namespace {

struct NameLess {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

struct ClassTable {
    std::map<std::string, WindowClass, NameLess> classes;
    ATOM nextAtom = 0xC000;  // where Windows starts its string atoms
};
ClassTable table;

}  // namespace

const WindowClass* findWindowClass(const char* name) {
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    auto found = table.classes.find(name);
    return found == table.classes.end() ? nullptr : &found->second;
}

void resetWindowClasses() { table = ClassTable{}; }

}  // namespace emu::internal

using namespace emu::internal;

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
        IS_INTRESOURCE(windowClass->lpszClassName) || findWindowClass(windowClass->lpszClassName))
        return 0;
    WindowClass added;
    added.style = windowClass->style;
    added.procedure = windowClass->lpfnWndProc;
    // Menus are known by resource id only; the resources have no named ones.
    if (windowClass->lpszMenuName && IS_INTRESOURCE(windowClass->lpszMenuName))
        added.menuId = static_cast<int>(reinterpret_cast<uintptr_t>(windowClass->lpszMenuName));
    added.iconId = iconIdOf(windowClass->hIcon);
    table.classes.emplace(windowClass->lpszClassName, added);
    return table.nextAtom++;
}
