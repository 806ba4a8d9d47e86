// The screen, system colours, the module, icons and cursors, process exit.
#include "platform/emu/emu.h"
#include "platform/emu/window_table.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

using namespace emu::internal;

namespace {

// The one module, and the handles of resources known by id: fixed values,
// never dereferenced.
constexpr uintptr_t kModuleHandle = 0x400000;
constexpr uintptr_t kIconHandleBase = 0x40000;
constexpr uintptr_t kArrowCursorHandle = 0x50000;

}  // namespace

std::string emu::Driver::programPath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN: return emu::driver().screenWidth();
        case SM_CYSCREEN: return emu::driver().screenHeight();
        default: return 0;
    }
}

DWORD GetSysColor(int index) { return emu::driver().sysColour(index); }

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    return moduleName ? nullptr : reinterpret_cast<HMODULE>(kModuleHandle);
}

// A path that does not fit is cut to size - 1 bytes and a NUL, and the answer is size.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
    if (!fileName || size == 0 || (module && module != reinterpret_cast<HMODULE>(kModuleHandle))) return 0;
    const std::string path = emu::utf8ToCp932(emu::driver().programPath());
    const size_t count = std::min<size_t>(path.size(), size - 1);
    std::memcpy(fileName, path.data(), count);
    fileName[count] = '\0';
    return path.size() < size ? static_cast<DWORD>(count) : size;
}

HICON LoadIconA(HINSTANCE, LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    const int id = static_cast<int>(reinterpret_cast<uintptr_t>(name));
    return findIcon(id) ? reinterpret_cast<HICON>(kIconHandleBase + id) : nullptr;
}

int emu::internal::iconIdOf(HICON icon) {
    const uintptr_t handle = reinterpret_cast<uintptr_t>(icon);
    if (handle <= kIconHandleBase || handle >= kArrowCursorHandle) return 0;
    const int id = static_cast<int>(handle - kIconHandleBase);
    return findIcon(id) ? id : 0;
}

std::string_view emu::windowIcon(HWND window) {
    const Window* record = findWindow(window);
    const IconResource* icon = record && record->iconId ? findIcon(record->iconId) : nullptr;
    return icon ? std::string_view(reinterpret_cast<const char*>(icon->bytes), static_cast<size_t>(icon->size))
                : std::string_view();
}

// The arrow is the one cursor there is.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    return !instance && name == IDC_ARROW ? reinterpret_cast<HCURSOR>(kArrowCursorHandle) : nullptr;
}

void ExitProcess(UINT exitCode) {
    emu::driver().exitProcess(exitCode);
    std::exit(static_cast<int>(exitCode));
}
