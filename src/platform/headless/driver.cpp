// The headless driver: install(), the clock, the key state and waiting.
#include "platform/headless/headless_driver.h"

#include "platform/emu/internal.h"

#include <cstdio>
#include <cstdlib>

namespace headless {
namespace detail {

State& state() {
    static State current;
    return current;
}

void giveUp(const char* why) {
    std::fprintf(stderr, "headless: %s\n", why);
    std::fflush(nullptr);
    constexpr int kNothingScripted = 99;
    std::_Exit(kNothingScripted);
}

void HeadlessDriver::waitForEvents(int) {
    State& current = state();
    if (!current.idle) giveUp("the program waits for input and no onIdle handler is set");
    if (current.idle()) return;
    const HWND window = emu::mainWindow();
    if (!window) giveUp("the onIdle handler asked to close, and there is no window");
    PostMessageA(window, WM_CLOSE, 0, 0);
}

void HeadlessDriver::waitForInput(int timeoutMs) {
    if (timeoutMs < 0) giveUp("the program waits for input without end");
    State& current = state();
    current.clock += uint32_t(timeoutMs);
    if (current.inputWait) current.inputWait();
}

void HeadlessDriver::accessibleTextChanged(HWND window, const char* nameCp932, const char* textCp932) {
    AccessibleText& told = state().accessibleTexts[window];
    told = AccessibleText{nameCp932, textCp932, told.changes + 1};
}

COLORREF HeadlessDriver::sysColour(int index) {
    const auto set = state().sysColours.find(index);
    if (set != state().sysColours.end()) return set->second;
    switch (index) {
        case COLOR_WINDOW: return RGB(255, 255, 255);
        case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
        default: return RGB(192, 192, 192);
    }
}


bool HeadlessDriver::layoutMovesKey(unsigned char ch, SHORT& scan) {
    const auto moved = state().movedKeys.find(ch);
    if (moved == state().movedKeys.end()) return false;
    scan = moved->second;
    return true;
}

}  // namespace detail

void install() {
    static detail::HeadlessDriver driver;
    emu::setDriver(&driver);
    emu::internal::resetWindowSystem();
    emu::internal::resetGdi();
    emu::setFileCallCheck(&detail::checkFileCall);
    detail::state() = detail::State{};
}

void setTime(uint32_t ms) { detail::state().clock = ms; }
void advance(uint32_t ms) { detail::state().clock += ms; }
uint32_t now() { return detail::state().clock; }
void setLocalTime(const SYSTEMTIME& time) { detail::state().localTime = time; }

void setSysColour(int index, COLORREF colour) { detail::state().sysColours[index] = colour; }

void setKeyDown(int vk, bool down) { detail::state().keys[vk & 0xFF] = down; }
void setInSendMessage(bool value) { detail::state().inSendMessage = value; }
void setLayoutTypesKana(bool value) { detail::state().layoutTypesKana = value; }
void setLayoutKey(char ch, SHORT scan) { detail::state().movedKeys[static_cast<unsigned char>(ch)] = scan; }
void setProgramPath(const std::string& path) { detail::state().programPath = path; }

void onIdle(std::function<bool()> handler) { detail::state().idle = std::move(handler); }
void onInputWait(std::function<void()> handler) { detail::state().inputWait = std::move(handler); }

AccessibleText accessibleText(HWND window) {
    const auto& texts = detail::state().accessibleTexts;
    const auto found = texts.find(window);
    return found == texts.end() ? AccessibleText{} : found->second;
}

bool inputMethodOpen(HWND window) {
    const auto& open = detail::state().inputMethodOpen;
    auto found = open.find(window);
    return found != open.end() && found->second;
}

}  // namespace headless
