// Placeholder until this file is written; replaced by its owner.
#include "app/screen_mode.h"

ScreenState screen;
LRESULT CALLBACK ScreenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}
void returnToDrill() {}
void installScreenProc() {}
bool lastRunComplete() { return false; }
bool storedSeriesExists(int) { return false; }
BYTE nextGraphSelection(BYTE current, bool) { return current; }
