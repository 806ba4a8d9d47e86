// Injected keystrokes and the pump that delivers them.
#include "platform/headless/headless_driver.h"

#include "platform/emu/internal.h"

namespace headless {
namespace {

constexpr LPARAM kRepeatCount = 1;
constexpr LPARAM kPreviouslyDown = 1 << 30;
constexpr LPARAM kReleasing = static_cast<LPARAM>(1u << 31);

LPARAM keyLParam(int vk, int scanCode, LPARAM flags) {
    const int scan = scanCode >= 0 ? scanCode : emu::internal::jisScanCode(vk);
    return kRepeatCount | static_cast<LPARAM>(scan & 0xFF) << 16 | flags;
}

}  // namespace

void keyDown(int vk, const char* translatedCp932, KeyOptions options) {
    setKeyDown(vk, true);
    emu::postKey(emu::mainWindow(), WM_KEYDOWN, vk,
                 keyLParam(vk, options.scanCode, options.repeat ? kPreviouslyDown : 0), translatedCp932);
}

void keyUp(int vk) {
    setKeyDown(vk, false);
    emu::postKey(emu::mainWindow(), WM_KEYUP, vk, keyLParam(vk, -1, kPreviouslyDown | kReleasing), nullptr);
}

void typeChar(char ch) {
    const SHORT scan = VkKeyScanA(ch);
    if (scan == -1) return;  // no key gives it
    const int vk = LOBYTE(scan);
    const bool shifted = HIBYTE(scan) & 1;
    const char text[2] = {ch, '\0'};
    if (shifted) {
        keyDown(VK_SHIFT, nullptr);
        pump();
    }
    keyDown(vk, text);
    pump();
    keyUp(vk);
    pump();
    if (shifted) {
        keyUp(VK_SHIFT);
        pump();
    }
}

// A quit message ends the pump and stays pending for the program's own loop.
void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace headless
