// The drills as the history file names them, and their captions from the menu.
#include "progress/history_drills.h"

#include "app/application.h"
#include "drill/romaji_drill.h"
#include "progress/weak_key_drill.h"
#include "resources/resource_ids.h"

#include <cstring>

const DrillKind drillKinds[kDrillKinds] = {
    {"AZ", IDM_ATOZ},  {"A1", IDM_ALPH1}, {"A2", IDM_ALPH2}, {"A3", IDM_ALPH3}, {"A4", IDM_ALPH4},
    {"A5", IDM_ALPH5}, {"A6", IDM_ALPH6}, {"K1", IDM_KANA1}, {"K2", IDM_KANA2}, {"K3", IDM_KANA3},
    {"K4", IDM_KANA4}, {"K5", IDM_KANA5}, {"K6", IDM_KANA6}, {"TA", IDM_TIME_ATTACK}, {"WK", IDM_WEAK_KEY_DRILL},
    {"R1", IDM_ROMA1}, {"R2", IDM_ROMA2}, {"R3", IDM_ROMA3}, {"R4", IDM_ROMA4}, {"R5", IDM_ROMA5}, {"R6", IDM_ROMA6},
};

namespace {

constexpr int kFirstLessonKind = 1;
constexpr int kTimeAttackKind = 13;
constexpr int kWeakKeyKind = 14;
constexpr int kFirstRomajiKind = 15;
constexpr UINT kNoSuchItem = 0xFFFFFFFF;

bool holds(HMENU menu, WORD command) { return GetMenuState(menu, command, MF_BYCOMMAND) != kNoSuchItem; }

// Drops the mnemonics: "英数(&A)" gives "英数", "A から &Z" gives "A から Z". '(' and '&' are
// never the second byte of a double-byte character, so a plain byte scan is safe.
int stripMnemonics(char* text) {
    int out = 0;
    for (int in = 0; text[in];) {
        if (text[in] == '(' && text[in + 1] == '&' && text[in + 2] && text[in + 3] == ')') {
            in += 4;
        } else if (text[in] == '&') {
            ++in;
            if (text[in]) text[out++] = text[in++];  // "&&" stands for one '&'
        } else {
            text[out++] = text[in++];
        }
    }
    text[out] = 0;
    return out;
}

// The texts of the popups between menu and the item, each followed by a blank, then the item's own.
int appendPath(HMENU menu, WORD command, char* out, int size) {
    for (int p = 0; GetMenuState(menu, UINT(p), MF_BYPOSITION) != kNoSuchItem; ++p) {
        const HMENU sub = GetSubMenu(menu, p);
        if (!sub || !holds(sub, command)) continue;
        GetMenuStringA(menu, UINT(p), out, size, MF_BYPOSITION);
        int length = stripMnemonics(out);
        if (length + 1 < size) out[length++] = ' ';
        return length + appendPath(sub, command, out + length, size - length);
    }
    GetMenuStringA(menu, command, out, size, MF_BYCOMMAND);
    return stripMnemonics(out);
}

}  // namespace

int currentDrillKind() {
    switch (drill.mode) {
    case Lesson: return drill.lesson == kWeakKeyLesson ? kWeakKeyKind : kFirstLessonKind + drill.lesson;
    case TimeAttack: return kTimeAttackKind;
    case Romaji: return kFirstRomajiKind + drill.lesson - kFirstRomajiLesson;
    default: return 0;
    }
}

int drillKindOfCode(const char* code) {
    for (int kind = 0; kind < kDrillKinds; ++kind)
        if (code[0] == drillKinds[kind].code[0] && code[1] == drillKinds[kind].code[1]) return kind;
    return -1;
}

// The popup of the menu bar is left out: every drill sits under 練習, every record screen under 歴代の記録.
int drillCaption(int kind, char* out, int size) { return commandCaption(drillKinds[kind].command, out, size); }

int commandCaption(WORD command, char* out, int size) {
    out[0] = 0;
    const HMENU bar = GetMenu(app.mainWindow);
    for (int t = 0; bar && GetMenuState(bar, UINT(t), MF_BYPOSITION) != kNoSuchItem; ++t) {
        const HMENU top = GetSubMenu(bar, t);
        if (top && holds(top, command)) return appendPath(top, command, out, size);
    }
    return 0;
}
