// The thread's key state: the physical one, and the one as of the message being handled.
#include "platform/emu/emu.h"
#include "platform/emu/internal.h"

#include <array>

namespace {

// Changed only by key messages from the keyboard as they are taken from the queue, so a key struck and
// released before its key-down is handled is still down while that key-down is handled, and a key
// message someone posted or sent changes nothing.
std::array<bool, 256> downAsOfMessage{};

}  // namespace

namespace emu::internal {

void keyMessageTaken(const MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: downAsOfMessage[msg.wParam & 0xFF] = true; break;
    case WM_KEYUP:
    case WM_SYSKEYUP: downAsOfMessage[msg.wParam & 0xFF] = false; break;
    default: break;
    }
}

void resetKeyState() { downAsOfMessage = {}; }

}  // namespace emu::internal

// The top bit says the key is down; the "pressed since the last call" and toggle bits are never set.
SHORT GetAsyncKeyState(int vk) { return emu::driver().keyDown(vk) ? static_cast<SHORT>(0x8000) : SHORT{0}; }

SHORT GetKeyState(int vk) { return downAsOfMessage[vk & 0xFF] ? static_cast<SHORT>(0x8000) : SHORT{0}; }
