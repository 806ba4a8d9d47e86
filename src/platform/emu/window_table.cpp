// The table of windows. Handles are counted up from a base far above the
// small integers that resource ids use, and are never reused within a run.
#include "platform/emu/window_table.h"

#include <algorithm>
#include <map>

namespace emu::internal {
namespace {

constexpr uintptr_t kFirstWindowHandle = 0x10000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

struct WindowTable {
    std::map<uintptr_t, std::unique_ptr<Window>> windows;
    uintptr_t nextHandle = kFirstWindowHandle;
};
WindowTable table;

void freeDriverPixels(Window& window) {
    if (window.driverPixels) driver().freeSurface(window.handle, window.surface.pixels);
    window.driverPixels = false;
}

}  // namespace

Window* findWindow(HWND window) {
    auto found = table.windows.find(reinterpret_cast<uintptr_t>(window));
    return found == table.windows.end() ? nullptr : found->second.get();
}

Window& addWindow(int clientWidth, int clientHeight) {
    auto record = std::make_unique<Window>();
    record->handle = reinterpret_cast<HWND>(table.nextHandle);
    resizeSurface(*record, clientWidth, clientHeight);
    Window& added = *record;
    table.windows.emplace(table.nextHandle++, std::move(record));
    return added;
}

void removeWindow(HWND window) {
    auto found = table.windows.find(reinterpret_cast<uintptr_t>(window));
    if (found == table.windows.end()) return;
    freeDriverPixels(*found->second);
    table.windows.erase(found);
}

std::vector<HWND> allWindows() {
    std::vector<HWND> handles;
    for (const auto& entry : table.windows) handles.push_back(entry.second->handle);
    return handles;
}

void resizeSurface(Window& window, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const size_t count = static_cast<size_t>(width) * height;
    uint32_t* lent = window.driverWindow && count ? driver().allocateSurface(window.handle, width, height) : nullptr;
    PixelStore own(lent ? 0 : count, kWhite);
    uint32_t* pixels = lent ? lent : own.data();
    if (lent) std::fill_n(pixels, count, kWhite);
    const int keptWidth = std::min(width, window.surface.width);
    const int keptHeight = std::min(height, window.surface.height);
    for (int y = 0; y < keptHeight; ++y)
        std::copy_n(window.surface.pixels + static_cast<ptrdiff_t>(y) * window.surface.width, keptWidth,
                    pixels + static_cast<ptrdiff_t>(y) * width);
    freeDriverPixels(window);
    window.pixels = std::move(own);
    window.driverPixels = lent != nullptr;
    window.surface = Surface{width, height, pixels};
}

void resetWindowTable() {
    for (auto& entry : table.windows) freeDriverPixels(*entry.second);
    table = WindowTable{};
}

bool isWindow(HWND window) { return findWindow(window) != nullptr; }

void resetWindowSystem() {
    resetMessages();
    resetTimers();
    resetMenus();
    resetWindowTable();
    resetWindowClasses();
}

}  // namespace emu::internal
