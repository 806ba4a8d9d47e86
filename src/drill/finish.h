// The end of a drill: time, speed, rank, hall-of-fame entry, result texts.
#pragma once

#include "drill/drill_state.h"
#include "drill/ranks.h"
#include "platform/win32.h"
#include "records/record_file.h"

constexpr int kNameSize = 32;
constexpr int kResultLineSize = 128;

struct FinishState {
    const RankEntry* currentRank;
    char resultLine[kResultLineSize];
    char missLine[kResultLineSize];
    // The split times of the last finished A-Z run, relative to its first key.
    // Kept apart from the live splitTimes, which a drill in progress overwrites.
    DWORD lastRun[kAlphabetLength];
    char* nameBuffer;  // the name dialog's buffer while it is open
};
extern FinishState finish;

// The name dialog's caption for the A-Z table [0] and the other table [1]; the
// hall-of-fame screen heads each table with its first five characters.
extern const char hallOfFameCaption[2][21];

void finishDrill();
// The slot of a table of five that a run earns: the first entry it is faster
// than, or as fast with fewer misses or more keys, or the first free slot.
constexpr int kNoPlace = -1;
int findPlace(const HallOfFameEntry* entries, uint64_t speed, WORD keys, WORD misses);
// Dialogs 103 and 104; tells them apart by the screen mode.
INT_PTR CALLBACK InputDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Centres a dialog on its parent window.
void centreOnParent(HWND dialog);
