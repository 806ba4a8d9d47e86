// Menu commands and what the screens drew, for tests that drive the program
// started by ProgramTest (program_fixture.h).
#pragma once

#include "app/application.h"
#include "display/layout.h"
#include "platform/emu/emu.h"
#include "platform/headless/headless.h"

#include <vector>

// A menu item or accelerator chosen, and everything it queued handled.
inline void chooseCommand(WORD id) {
    emu::postCommand(app.mainWindow, id);
    headless::pump();
}

inline bool menuChecked(UINT id) { return GetMenuState(GetMenu(app.mainWindow), id, MF_BYCOMMAND) & MF_CHECKED; }

// A key pressed and released with no character, as Enter, Up and Down are on the screens.
inline void pressKey(int vk) {
    headless::keyDown(vk, nullptr);
    headless::keyUp(vk);
    headless::pump();
}

// The texts drawn into the back buffer since the logs were last cleared, in order.
inline std::vector<headless::TextCall> backBufferTexts() {
    std::vector<headless::TextCall> calls;
    const emu::Surface* buffer = emu::dcSurface(backBuffer.memoryDC);
    for (const headless::TextCall& call : headless::texts())
        if (call.target == buffer) calls.push_back(call);
    return calls;
}
