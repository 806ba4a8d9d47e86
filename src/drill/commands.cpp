// Placeholder until this file is written; replaced by its owner.
#include "drill/commands.h"

const char kHelpFile[] = "TAVI.HLP";
void runCommand(WORD) {}
void loadLesson(WORD) {}
void restartDrill() {}
void showScreen(ScreenMode) {}
