// Menu commands: drills, screens, switches, help and exit.
#pragma once

#include "app/screen_mode.h"
#include "platform/win32.h"
#include "resources/resource_ids.h"

extern const char kHelpFile[];  // "TAVI.HLP"

void runCommand(WORD id);
void loadLesson(WORD id);
void restartDrill();
void showScreen(ScreenMode mode);
