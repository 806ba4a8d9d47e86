// Process-wide application state, the main window and its procedure.
#pragma once

#include "platform/win32.h"

struct Application {
    HINSTANCE instance;
    HWND mainWindow;
    MSG currentMessage;   // the loop's record; its time stamps keystrokes
    char* pathBlock;      // one heap block holding both paths
    char* settingsPath;
    char* recordPath;
    COLORREF textColour;
    COLORREF windowColour;
    HBRUSH backgroundBrush;
    BYTE recordsChanged;  // an entry was added since start-up; never cleared
    BYTE graphAvailable;  // a stored A-Z split-time row exists
};
extern Application app;

// The window title, and the caption of every message box but one.
extern const char kWindowTitle[];
extern const char kWindowClass[];

// Fills app.pathBlock, settingsPath and recordPath from the current directory.
// Returns false when the block cannot be allocated.
bool derivePaths();
// The two paths for a directory name of length bytes (no terminator needed): each path takes
// pathSize bytes with its NUL; writePaths puts the settings path at block and the record path
// at block + pathSize, filling 2 * pathSize bytes.
DWORD pathSize(const char* directory, DWORD length);
void writePaths(char* block, const char* directory, DWORD length);

int initApplication();
HWND createMainWindow();
LRESULT CALLBACK DrillWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void onCreate(HWND window);
void onDestroy();
