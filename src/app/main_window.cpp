// The main window: its procedure, creation, painting from the back buffer, closing and destruction.
#include "app/application.h"
#include "app/settings.h"
#include "display/key_legends.h"
#include "display/keyboard_view.h"
#include "display/layout.h"
#include "display/romaji_strip.h"
#include "drill/commands.h"
#include "drill/drill_state.h"
#include "progress/run_files.h"
#include "records/record_file.h"

Application app;

void onCreate(HWND window) {
    app.mainWindow = window;
    ReadSettings(window);
    defaultFont = makeFont(settings.faces[FaceDefault], 0, 0, FW_DONTCARE);
    HDC dc = GetDC(window);
    SaveDC(dc);
    SelectObject(dc, defaultFont);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    layout.textHeight = metrics.tmHeight;
    RestoreDC(dc, -1);
    ReleaseDC(window, dc);
    app.textColour = GetSysColor(COLOR_WINDOWTEXT);
    app.windowColour = GetSysColor(COLOR_WINDOW);
    app.backgroundBrush = CreateSolidBrush(app.windowColour);
    drill.targetAreaBrush = app.backgroundBrush;
    // The back buffer gets its bitmap at the first WM_SIZE.
    backBuffer.memoryDC = CreateCompatibleDC(nullptr);
    setAlphabetTarget();
    resetDrill();
}

void onDestroy() {
    // The back buffer goes first: the fonts it still holds selected could not be deleted otherwise.
    if (backBuffer.bitmap) SelectObject(backBuffer.memoryDC, backBuffer.initialBitmap);
    DeleteDC(backBuffer.memoryDC);
    for (HBRUSH brush : settings.brushes) DeleteObject(brush);
    DeleteObject(app.backgroundBrush);
    if (backBuffer.bitmap) DeleteObject(backBuffer.bitmap);
    if (targetFont) DeleteObject(targetFont);
    deleteLegendFont();
    releaseRomajiStrip();
    if (settings.palette) DeleteObject(settings.palette);
    if (defaultFont) DeleteObject(defaultFont);
    if (drill.timerState == Running) KillTimer(app.mainWindow, kDrillTimer);
    HeapFree(GetProcessHeap(), 0, app.pathBlock);
    PostQuitMessage(0);
}

// No invalidation here: the class styles repaint the whole window after a size change.
static LRESULT onSize(WPARAM sizeType, LPARAM size) {
    if (sizeType == SIZE_MINIMIZED) return 0;
    layout.targetFontBasis = LONG(layout.clientHeight);
    applyLayout(DWORD(size));
    ensureTargetFont();
    drawKeyboard();
    return 0;
}

static LRESULT onPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    usePalette(dc);
    const RECT& r = paint.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, backBuffer.memoryDC, r.left, r.top, SRCCOPY);
    RestoreDC(dc, -1);
    EndPaint(window, &paint);
    return 0;
}

// The whole client area from the back buffer, after the palette may have changed.
static LRESULT repaintWithPalette(HWND window) {
    HDC dc = GetDC(window);
    usePalette(dc);
    BitBlt(dc, 0, 0, int(layout.clientWidth), int(layout.clientHeight), backBuffer.memoryDC, 0, 0, SRCCOPY);
    RestoreDC(dc, -1);
    ReleaseDC(window, dc);
    return 1;
}

static LRESULT onPaletteChanged(HWND window, WPARAM changer) {
    if (reinterpret_cast<HWND>(changer) == window) return 1;
    return repaintWithPalette(window);
}

static LRESULT onClose(HWND window) {
    WinHelpA(window, kHelpFile, HELP_QUIT, 0);
    if (app.recordsChanged) saveRecords();
    saveRunFiles();  // what a failed save at a finish left
    DestroyWindow(window);
    return 0;
}

// The logoff may still be cancelled, but the records are written either way.
static LRESULT onEndSession() {
    if (app.recordsChanged) saveRecords();
    saveRunFiles();
    return 0;
}

static LRESULT onSysColorChange() {
    app.textColour = GetSysColor(COLOR_WINDOWTEXT);
    app.windowColour = GetSysColor(COLOR_WINDOW);
    HBRUSH oldBrush = app.backgroundBrush;
    if (oldBrush) DeleteObject(oldBrush);
    app.backgroundBrush = CreateSolidBrush(app.windowColour);
    if (drill.targetAreaBrush == oldBrush) drill.targetAreaBrush = app.backgroundBrush;
    drawKeyboard();
    return 0;
}

// The whole client area acts as the title bar: dragging it moves the window.
static LRESULT onNcHitTest(HWND window, WPARAM wParam, LPARAM lParam) {
    LRESULT hit = DefWindowProcA(window, WM_NCHITTEST, wParam, lParam);
    return hit == HTCLIENT ? HTCAPTION : hit;
}

LRESULT CALLBACK DrillWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: onCreate(window); return 0;
    case WM_DESTROY: onDestroy(); return 0;
    case WM_SIZE: return onSize(wParam, lParam);
    case WM_ACTIVATE: return onActivate();
    case WM_PAINT: return onPaint(window);
    case WM_CLOSE: return onClose(window);
    case WM_SYSCOLORCHANGE: return onSysColorChange();
    case WM_ENDSESSION: return onEndSession();
    case WM_NCHITTEST: return onNcHitTest(window, wParam, lParam);
    case WM_KEYDOWN: return onKeyDown(wParam, lParam);
    case WM_KEYUP: return onKeyUp(wParam);
    case WM_CHAR: return onChar(wParam, lParam);
    case WM_COMMAND: runCommand(LOWORD(wParam)); return 0;
    case WM_TIMER: return onTimer();
    case WM_QUERYNEWPALETTE: return repaintWithPalette(window);
    case WM_PALETTECHANGED: return onPaletteChanged(window, wParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
