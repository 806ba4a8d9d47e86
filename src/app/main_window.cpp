// Placeholder until this file is written; replaced by its owner.
#include "app/application.h"

Application app;
bool derivePaths() { return false; }
int initApplication() { return 0; }
HWND createMainWindow() { return nullptr; }
LRESULT CALLBACK DrillWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}
void onCreate(HWND) {}
void onDestroy() {}
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
