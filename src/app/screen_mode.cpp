// The full-window screens: their window procedure and the way back to the drill.
#include "app/screen_mode.h"

#include "app/application.h"
#include "display/keyboard_view.h"
#include "display/layout.h"
#include "display/result_screen.h"
#include "display/version_screen.h"
#include "drill/drill_state.h"
#include "drill/finish.h"
#include "progress/key_figures.h"
#include "progress/progress_screen.h"
#include "progress/weak_key_screen.h"
#include "records/graph_screen.h"
#include "records/hall_of_fame_screen.h"
#include "records/record_file.h"

ScreenState screen;

namespace {

void drawShownScreen() {
    switch (screen.mode) {
    case Result: drawResultScreen(); break;
    case RecordsAtoZ: drawHallOfFame(0); break;
    case RecordsOther: drawHallOfFame(1); break;
    case Graph: drawGraph(); break;
    case Version: drawVersionScreen(); break;
    case Progress: drawProgress(); break;
    case WeakKeys: drawWeakKeys(); break;
    default: break;
    }
}

// The target font waits for the drill screen: only the layout follows the size here.
LRESULT onScreenSize(WPARAM wParam, LPARAM lParam) {
    if (wParam == SIZE_MINIMIZED) return 0;
    applyLayout(DWORD(lParam));
    drawShownScreen();
    return 0;
}

// Up and Down move within the screens that have something to walk; elsewhere they do nothing.
void onScreenArrow(bool up) {
    switch (screen.mode) {
    case Graph:
        screen.graphSelection = nextGraphSelection(screen.graphSelection, up);
        drawGraph();
        break;
    case Progress:
        stepProgressDrill(up);
        drawProgress();
        break;
    case WeakKeys:
        switchWeakKeyView();
        drawWeakKeys();
        break;
    default: return;
    }
    InvalidateRect(app.mainWindow, nullptr, FALSE);
}

LRESULT onScreenKeyDown(WPARAM wParam) {
    switch (wParam) {
    case VK_RETURN: screen.enterDown = 1; break;
    case VK_UP:
    case VK_DOWN: onScreenArrow(wParam == VK_UP); break;
    default: break;
    }
    return 0;
}

// Only an Enter pressed on this screen leaves it: the release of the Enter
// that closed the name dialog arrives here without its key-down.
LRESULT onScreenKeyUp(WPARAM wParam) {
    if (wParam == VK_RETURN && screen.enterDown) {
        screen.enterDown = 0;
        returnToDrill();
    }
    return 0;
}

// The highest stored series, or the last run when none is stored.
BYTE lastStoredSeries() {
    for (int i = kTableSize - 1; i >= 0; --i)
        if (storedSeriesExists(i)) return BYTE(i);
    return kLastRunSeries;
}

}  // namespace

LRESULT CALLBACK ScreenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: return onScreenSize(wParam, lParam);
    case WM_KEYDOWN: return onScreenKeyDown(wParam);
    case WM_KEYUP: return onScreenKeyUp(wParam);
    case WM_CHAR: return DefWindowProcA(window, message, wParam, lParam);  // never judged here
    default: return DrillWindowProc(window, message, wParam, lParam);
    }
}

void returnToDrill() {
    screen.mode = Drill;
    screen.enterDown = 0;  // a key-down left over from this screen must not end the next one
    ensureTargetFont();
    SetWindowLongPtrA(app.mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DrillWindowProc));
    if (drill.timerState == Running) {
        // The character in hand gets a fresh limit; a time attack's end stays where it was.
        drill.keyDeadline = GetTickCount() + drill.keyLimit;
        SetTimer(app.mainWindow, kDrillTimer, kTimerPeriod, nullptr);
    }
    pauseKeyTiming();
    drawKeyboard();
    InvalidateRect(app.mainWindow, nullptr, FALSE);
}

void installScreenProc() {
    SetWindowLongPtrA(app.mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ScreenWindowProc));
}

bool lastRunComplete() { return finish.lastRun[kAlphabetLength - 1] != 0; }

bool storedSeriesExists(int index) { return rowPresent(index); }

// Down walks the stored series from the best place, then the last run, then
// back to the top; Up walks the same cycle the other way.
BYTE nextGraphSelection(BYTE current, bool up) {
    if (up) {
        if (current == 0) return lastRunComplete() ? kLastRunSeries : lastStoredSeries();
        if (current == kLastRunSeries) return lastStoredSeries();
        return BYTE(current - 1);
    }
    if (current == kLastRunSeries) return storedSeriesExists(0) ? 0 : kLastRunSeries;
    if (current < kTableSize - 1 && storedSeriesExists(current + 1)) return BYTE(current + 1);
    return lastRunComplete() ? kLastRunSeries : 0;
}
