// The physical key state, as the driver knows it at the message being handled.
#include "platform/emu/emu.h"

// The top bit says the key is down; the "pressed since the last call" bit is never set.
SHORT GetAsyncKeyState(int vk) { return emu::driver().keyDown(vk) ? static_cast<SHORT>(0x8000) : SHORT{0}; }
