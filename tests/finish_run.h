// Finishing drills on the running program, for the finish, screen and result tests.
#pragma once

#include "program_fixture.h"

#include "drill/drill_state.h"
#include "platform/emu/emu.h"

#include <cstring>
#include <string_view>

// Types text with stepMs between the keys, so the run takes (length - 1) x stepMs
// from its first key to its last.
inline void typeTimed(std::string_view text, uint32_t stepMs) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (i) headless::advance(stepMs);
        headless::typeChar(text[i]);
    }
}

inline constexpr std::string_view kAlphabetText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Puts a lesson text in place as the lesson commands do.
inline void useLesson(const char* text) {
    std::strcpy(drill.target, text);
    drill.mode = Lesson;
    resetDrill();
}

// A name dialog answered with this name and OK.
inline void answerName(const char* name) { headless::scriptDialog({name, IDOK}); }

// A menu command, handled at once.
inline void choose(WORD id) {
    emu::postCommand(app.mainWindow, id);
    headless::pump();
}
