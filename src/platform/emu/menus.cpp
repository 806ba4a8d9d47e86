// Menus built from the resource templates, with check and grey state per item.
#include "platform/emu/window_table.h"

#include <map>

using namespace emu::internal;

namespace {

constexpr UINT kEnableBits = MF_GRAYED | MF_DISABLED;
constexpr DWORD kNoSuchItem = 0xFFFFFFFF;

struct MenuItem {
    const char* textUtf8 = "";
    UINT id = 0;
    bool popup = false;
    bool separator = false;
    UINT state = 0;  // MF_CHECKED, MF_GRAYED, MF_DISABLED
    std::vector<MenuItem> children;
};

struct Menu {
    HWND owner = nullptr;
    std::vector<MenuItem> items;
};

constexpr uintptr_t kFirstMenuHandle = 0x20000;

struct MenuTable {
    std::map<uintptr_t, Menu> menus;
    uintptr_t nextHandle = kFirstMenuHandle;
};
MenuTable table;

// The template lists items depth first; depth says which popup an item belongs to.
std::vector<MenuItem> buildItems(const MenuTemplateItem*& next, const MenuTemplateItem* end, int depth) {
    std::vector<MenuItem> items;
    while (next != end && next->depth == depth) {
        MenuItem item;
        item.textUtf8 = next->textUtf8;
        item.id = next->id;
        item.popup = next->popup;
        item.separator = next->type & MF_SEPARATOR;
        ++next;
        if (item.popup) item.children = buildItems(next, end, depth + 1);
        items.push_back(std::move(item));
    }
    return items;
}

Menu* findMenu(HMENU menu) {
    auto found = table.menus.find(reinterpret_cast<uintptr_t>(menu));
    return found == table.menus.end() ? nullptr : &found->second;
}

MenuItem* findById(std::vector<MenuItem>& items, UINT id) {
    for (MenuItem& item : items) {
        if (item.id == id && !item.separator) return &item;
        if (MenuItem* inner = findById(item.children, id)) return inner;
    }
    return nullptr;
}

MenuItem* findItem(HMENU menu, UINT item, UINT flags) {
    Menu* found = findMenu(menu);
    if (!found) return nullptr;
    if (flags & MF_BYPOSITION) return item < found->items.size() ? &found->items[item] : nullptr;
    return findById(found->items, item);
}

// Changes some state bits of an item; answers the bits they had, or -1 for no such item.
DWORD changeState(HMENU menu, UINT item, UINT flags, UINT bits) {
    MenuItem* target = findItem(menu, item, flags);
    if (!target) return kNoSuchItem;
    const UINT previous = target->state & bits;
    target->state = (target->state & ~bits) | (flags & bits);
    const HWND owner = findMenu(menu)->owner;
    const Window* window = findWindow(owner);
    if (window && window->driverWindow) emu::driver().menuChanged(owner);
    return previous;
}

std::vector<emu::MenuItemView> viewOf(const std::vector<MenuItem>& items) {
    std::vector<emu::MenuItemView> views;
    for (const MenuItem& item : items) {
        emu::MenuItemView view;
        view.textUtf8 = item.textUtf8;
        view.id = item.id;
        view.popup = item.popup;
        view.separator = item.separator;
        view.checked = item.state & MF_CHECKED;
        view.grayed = item.state & kEnableBits;
        view.children = viewOf(item.children);
        views.push_back(std::move(view));
    }
    return views;
}

}  // namespace

namespace emu::internal {

HMENU createMenu(int templateId, HWND owner) {
    const MenuTemplate* source = findMenuTemplate(templateId);
    if (!source) return nullptr;
    Menu menu;
    menu.owner = owner;
    const MenuTemplateItem* next = source->items;
    menu.items = buildItems(next, source->items + source->count, 0);
    const uintptr_t handle = table.nextHandle++;
    table.menus.emplace(handle, std::move(menu));
    return reinterpret_cast<HMENU>(handle);
}

void destroyMenu(HMENU menu) { table.menus.erase(reinterpret_cast<uintptr_t>(menu)); }

void resetMenus() { table = MenuTable{}; }

}  // namespace emu::internal

namespace emu {

std::vector<MenuItemView> menuView(HWND window) {
    const Window* record = findWindow(window);
    const Menu* menu = record ? findMenu(record->menu) : nullptr;
    return menu ? viewOf(menu->items) : std::vector<MenuItemView>{};
}

}  // namespace emu

HMENU GetMenu(HWND window) {
    const Window* record = findWindow(window);
    return record ? record->menu : nullptr;
}

DWORD CheckMenuItem(HMENU menu, UINT id, UINT check) { return changeState(menu, id, check, MF_CHECKED); }

BOOL EnableMenuItem(HMENU menu, UINT id, UINT enable) {
    return static_cast<BOOL>(changeState(menu, id, enable, kEnableBits));
}

// The state bits, with MF_SEPARATOR for a separator and, for a popup,
// MF_POPUP and its item count in the high byte; -1 for no such item.
UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
    const MenuItem* item = findItem(menu, id, flags);
    if (!item) return kNoSuchItem;
    UINT state = item->state;
    if (item->separator) state |= MF_SEPARATOR;
    if (item->popup) state |= MF_POPUP | static_cast<UINT>(item->children.size()) << 8;
    return state;
}
