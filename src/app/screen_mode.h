// Which screen the window shows, and the procedure of the full-window screens.
#pragma once

#include "platform/win32.h"

enum ScreenMode : BYTE {
    Drill = 0,
    Finished = 1,
    Result = 2,
    RecordsAtoZ = 3,
    RecordsOther = 4,
    Graph = 5,
    Version = 6,
    Naming = 8,
    Progress = 9,  // the speeds of every run of one drill, from the history file
    WeakKeys = 10,  // the keyboard tinted by each key's misses or slowness
};

struct ScreenState {
    ScreenMode mode;
    BYTE graphSelection;  // 0..4 a stored series, 6 the last run
    BYTE enterDown;       // an Enter key-down reached the screen
};
extern ScreenState screen;

constexpr BYTE kLastRunSeries = 6;

LRESULT CALLBACK ScreenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void returnToDrill();
// Installs ScreenWindowProc for a full-window screen.
void installScreenProc();
bool lastRunComplete();
bool storedSeriesExists(int index);
// The Up and Down rule of the graph screen.
BYTE nextGraphSelection(BYTE current, bool up);
