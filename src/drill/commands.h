// Menu commands: drills, screens, switches, help and exit.
#pragma once

#include "app/screen_mode.h"
#include "platform/win32.h"
#include "resources/resource_ids.h"

enum CommandId : WORD {
    CmdAlph1 = IDM_ALPH1,
    CmdKana1 = IDM_KANA1,
    CmdAtoZ = IDM_ATOZ,
    CmdTimeAttack = IDM_TIME_ATTACK,
    CmdExit = IDM_EXIT,
    CmdHelp = IDM_HELP,
    CmdVersion = IDM_VERSION,
    CmdGraph = IDM_GRAPH,
    CmdRecordsAtoZ = IDM_RECORDS_ATOZ,
    CmdRecordsOther = IDM_RECORDS_OTHER,
    CmdKeyLimit = IDM_KEY_LIMIT,
    CmdSound = IDM_SOUND,
    CmdMissCount = IDM_MISS_COUNT,
};

extern const char kHelpFile[];  // "TAVI.HLP"

void runCommand(WORD id);
void loadLesson(WORD id);
void restartDrill();
void showScreen(ScreenMode mode);
