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

void removeWindow(HWND window) { table.windows.erase(reinterpret_cast<uintptr_t>(window)); }

std::vector<HWND> allWindows() {
    std::vector<HWND> handles;
    for (const auto& entry : table.windows) handles.push_back(entry.second->handle);
    return handles;
}

void resizeSurface(Window& window, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    PixelStore pixels(static_cast<size_t>(width) * height, kWhite);
    const int keptWidth = std::min(width, window.surface.width);
    const int keptHeight = std::min(height, window.surface.height);
    for (int y = 0; y < keptHeight; ++y)
        std::copy_n(window.pixels.begin() + static_cast<ptrdiff_t>(y) * window.surface.width, keptWidth,
                    pixels.begin() + static_cast<ptrdiff_t>(y) * width);
    window.pixels = std::move(pixels);
    window.surface = Surface{width, height, window.pixels.data()};
}

void resetWindowTable() { table = WindowTable{}; }

bool isWindow(HWND window) { return findWindow(window) != nullptr; }

void resetWindowSystem() {
    resetMessages();
    resetTimers();
    resetMenus();
    resetWindowTable();
    resetWindowClasses();
}

}  // namespace emu::internal
