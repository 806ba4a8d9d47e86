// Process entry: initialisation, the window class, the main window and the message loop.
#include "app/application.h"
#include "drill/drill_state.h"
#include "records/record_file.h"
#include "resources/resource_ids.h"

const char kWindowTitle[] = "タヴィ";
const char kWindowClass[] = "wcTavi";

int initApplication() {
    buildKeyMap();
    buildAlphabet();
    randomSeed = GetTickCount();
    if (!derivePaths()) return 0;
    loadRecords();
    WNDCLASSA windowClass{};
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = DrillWindowProc;
    windowClass.hInstance = app.instance;
    windowClass.hIcon = LoadIconA(app.instance, MAKEINTRESOURCE(IDI_TAVI));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // No background brush: every pixel comes from the back buffer, so the window is never erased.
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = MAKEINTRESOURCE(IDR_MENU);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassA(&windowClass);
}

// A quarter of the screen in from the top left, half the screen in size.
HWND createMainWindow() {
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    HWND window = CreateWindowExA(WS_EX_CLIENTEDGE, kWindowClass, kWindowTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                  screenWidth >> 2, screenHeight >> 2, screenWidth >> 1, screenHeight >> 1, nullptr,
                                  nullptr, app.instance, nullptr);
    if (window) ShowWindow(window, SW_SHOW);
    return window;
}

static UINT runMessageLoop() {
    HACCEL accelerators = LoadAcceleratorsA(app.instance, MAKEINTRESOURCE(IDR_ACCELERATORS));
    MSG& message = app.currentMessage;
    // GetMessageA answers -1 on an error; only a positive answer is a message.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!TranslateAcceleratorA(app.mainWindow, accelerators, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return UINT(message.wParam);
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    app.instance = GetModuleHandleA(nullptr);
    UINT exitCode;
    if (initApplication() && createMainWindow()) {
        exitCode = runMessageLoop();
    } else {
        MessageBoxA(nullptr, "ウインドウ作成失敗", kWindowTitle, MB_ICONERROR);
        exitCode = 1;
    }
    ExitProcess(exitCode);
}
