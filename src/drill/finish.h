// The end of a drill: time, speed, rank, hall-of-fame entry, result texts.
#pragma once

#include "drill/ranks.h"
#include "platform/win32.h"

constexpr int kNameSize = 32;
constexpr int kResultLineSize = 128;

struct FinishState {
    const RankEntry* currentRank;
    char resultLine[kResultLineSize];
    char missLine[kResultLineSize];
};
extern FinishState finish;

void finishDrill();
// Dialogs 103 and 104; tells them apart by the screen mode.
INT_PTR CALLBACK InputDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Centres a dialog on its parent window.
void centreOnParent(HWND dialog);
