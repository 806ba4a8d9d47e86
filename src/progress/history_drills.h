// The drills as the history file names them, and their captions from the menu.
#pragma once

#include "drill/drill_state.h"
#include "platform/win32.h"

// A-Z, the six 英数 and six 仮名 lessons, the time attack, the weak-key drill, the six ローマ字
// lessons: the order the progress screen walks.
constexpr int kDrillKinds = 21;

struct DrillKind {
    char code[3];  // the history file's name of the drill
    WORD command;  // its menu item, whose text captions it
};
extern const DrillKind drillKinds[kDrillKinds];

// The kind of the drill in hand.
int currentDrillKind();
// The kind with this two-letter code, or -1.
int drillKindOfCode(const char* code);
// The drill's menu name without mnemonics, with the popups on its way:
// "A から Z", "英数 STEP 1", "タイムアタック". Returns its length.
int drillCaption(int kind, char* out, int size);
// The same for any menu item: "グラフ", "上達の記録".
int commandCaption(WORD command, char* out, int size);
