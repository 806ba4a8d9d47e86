// Menus built from the resource templates, with check and grey state per item.
#include "platform/emu/window_table.h"

#include "platform/emu/emu.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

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

// A popup's handle, given out by GetSubMenu: its items live inside the menu it belongs to.
struct SubMenu {
    uintptr_t root;
    MenuItem* popup;
};

struct MenuTable {
    std::map<uintptr_t, Menu> menus;
    std::map<uintptr_t, SubMenu> submenus;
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

// The items of a menu or of a popup handed out by GetSubMenu.
std::vector<MenuItem>* itemsOf(HMENU menu) {
    if (Menu* found = findMenu(menu)) return &found->items;
    auto sub = table.submenus.find(reinterpret_cast<uintptr_t>(menu));
    return sub == table.submenus.end() ? nullptr : &sub->second.popup->children;
}

// The window whose menu bar holds this menu or popup.
HWND ownerOf(HMENU menu) {
    if (const Menu* found = findMenu(menu)) return found->owner;
    auto sub = table.submenus.find(reinterpret_cast<uintptr_t>(menu));
    if (sub == table.submenus.end()) return nullptr;
    auto root = table.menus.find(sub->second.root);
    return root == table.menus.end() ? nullptr : root->second.owner;
}

MenuItem* findItem(HMENU menu, UINT item, UINT flags) {
    std::vector<MenuItem>* items = itemsOf(menu);
    if (!items) return nullptr;
    if (flags & MF_BYPOSITION) return item < items->size() ? &(*items)[item] : nullptr;
    return findById(*items, item);
}

// Changes some state bits of an item; answers the bits they had, or -1 for no such item.
DWORD changeState(HMENU menu, UINT item, UINT flags, UINT bits) {
    MenuItem* target = findItem(menu, item, flags);
    if (!target) return kNoSuchItem;
    const UINT previous = target->state & bits;
    target->state = (target->state & ~bits) | (flags & bits);
    const HWND owner = ownerOf(menu);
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

void destroyMenu(HMENU menu) {
    const uintptr_t root = reinterpret_cast<uintptr_t>(menu);
    table.menus.erase(root);
    std::erase_if(table.submenus, [root](const auto& entry) { return entry.second.root == root; });
}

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

// One handle per popup, the same on every call, as Windows gives it.
HMENU GetSubMenu(HMENU menu, int position) {
    MenuItem* item = position < 0 ? nullptr : findItem(menu, UINT(position), MF_BYPOSITION);
    if (!item || !item->popup) return nullptr;
    for (const auto& [handle, sub] : table.submenus)
        if (sub.popup == item) return reinterpret_cast<HMENU>(handle);
    auto sub = table.submenus.find(reinterpret_cast<uintptr_t>(menu));
    const uintptr_t root = sub == table.submenus.end() ? reinterpret_cast<uintptr_t>(menu) : sub->second.root;
    const uintptr_t handle = table.nextHandle++;
    table.submenus.emplace(handle, SubMenu{root, item});
    return reinterpret_cast<HMENU>(handle);
}

// The text in CP932 with its & mnemonics, cut to fit maxCount with the NUL; its length,
// or 0 for no such item. A null buffer asks for the length alone.
int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int maxCount, UINT flags) {
    const MenuItem* found = findItem(menu, item, flags);
    if (!found) return 0;
    const std::string cp932 = emu::utf8ToCp932(found->textUtf8);
    if (text == nullptr) return static_cast<int>(cp932.size());
    if (maxCount <= 0) return 0;
    size_t length = std::min(cp932.size(), size_t(maxCount - 1));
    // A cut never leaves half a double-byte character.
    size_t whole = 0;
    while (whole < length) {
        const size_t step = IsDBCSLeadByte(BYTE(cp932[whole])) ? 2 : 1;
        if (whole + step > length) break;
        whole += step;
    }
    std::memcpy(text, cp932.data(), whole);
    text[whole] = 0;
    return static_cast<int>(whole);
}
