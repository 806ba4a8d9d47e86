// Menu commands: drills, screens, switches, help and exit.
#pragma once

#include "app/screen_mode.h"
#include "platform/win32.h"

enum CommandId : WORD {
    CmdAlph1 = 40001,
    CmdKana1 = 40007,
    CmdAtoZ = 40013,
    CmdTimeAttack = 40014,
    CmdExit = 40015,
    CmdHelp = 40016,
    CmdVersion = 40017,
    CmdGraph = 40018,
    CmdRecordsAtoZ = 40019,
    CmdRecordsOther = 40020,
    CmdKeyLimit = 40021,
    CmdSound = 40022,
    CmdMissCount = 40023,
};

extern const char kHelpFile[];  // "TAVI.HLP"

void runCommand(WORD id);
void loadLesson(WORD id);
void restartDrill();
void showScreen(ScreenMode mode);
