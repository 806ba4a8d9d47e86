// What our Win32 layer offers its drivers (and the headless test API):
// delivering input, resizing, reading the menu and dialog models, surfaces.
// The program never includes this header.
#pragma once

#include "platform/emu/driver.h"

#include <string>
#include <string_view>
#include <vector>

namespace emu {

void setDriver(Driver* driver);
Driver& driver();

// ---- input from the driver ----------------------------------------------------

// Queue a WM_KEYDOWN / WM_KEYUP (or WM_SYSKEY*) from the user's keyboard for
// window with the given virtual key and lParam (scan code in bits 16-23,
// repeat in bit 30). Unlike a posted one, it changes GetKeyState when it is
// taken from the queue. translatedCp932: the character TranslateMessage makes
// of a key-down (one or two CP932 bytes), or nullptr when the key gives no
// character.
void postKey(HWND window, UINT message, int vk, LPARAM lParam, const char* translatedCp932);

// The client area now has this size; emu resizes the surface, sends WM_SIZE
// with the size type, and repaints the whole client for CS_HREDRAW/CS_VREDRAW.
void clientResized(HWND window, int width, int height, int sizeType);

// A menu item or accelerator was chosen: queues WM_COMMAND.
void postCommand(HWND window, WORD id);

// ---- surfaces ------------------------------------------------------------------

Surface& windowSurface(HWND window);
// The surface a device context draws on (its bitmap, or its window's surface).
Surface* dcSurface(HDC dc);
Surface* bitmapSurface(HBITMAP bitmap);

// The .ico file of the icon of a top-level window's class; empty when it has none.
std::string_view windowIcon(HWND window);

// ---- menus -------------------------------------------------------------------

struct MenuItemView {
    std::string textUtf8;  // with the & mnemonics as written in the resource
    UINT id = 0;
    bool popup = false;
    bool separator = false;
    bool checked = false;
    bool grayed = false;
    std::vector<MenuItemView> children;  // popups only
};
std::vector<MenuItemView> menuView(HWND window);

// ---- dialogs -------------------------------------------------------------------

struct ControlView {
    HWND window = nullptr;
    std::string className;  // "STATIC", "EDIT", "BUTTON"
    std::string textUtf8;
    int id = 0;
    RECT dialogUnits{};  // left, top, right, bottom in dialog units
    DWORD style = 0;
    int textLimit = 0;  // EM_LIMITTEXT, 0 = none
    bool defaultButton = false;
};

struct DialogView {
    HWND window = nullptr;
    HWND owner = nullptr;
    int templateId = 0;
    std::string captionUtf8;
    RECT dialogUnits{};
    DWORD style = 0;
    std::string fontFaceUtf8;
    int fontPointSize = 0;
    int fontWeight = 0;
    HWND focus = nullptr;  // the control WM_INITDIALOG's TRUE gave the focus to, or nullptr
    std::vector<ControlView> controls;
};
DialogView dialogView(HWND dialog);
// A button, Esc (2) or the close box (2): sends WM_COMMAND id to the dialog procedure.
void dialogCommand(HWND dialog, int id);
// The user edited a control: its text is now this (CP932), cut to its limit.
void setControlText(HWND dialog, int id, const char* textCp932);
bool dialogEnded(HWND dialog);
// Where the driver placed the dialog (pixels); GetWindowRect answers it.
void setWindowRect(HWND window, const RECT& rect);

// ---- inspection (tests and drivers) -------------------------------------------------

WNDPROC windowProc(HWND window);
bool timerRunning(HWND window, UINT_PTR id);
UINT timerPeriod(HWND window, UINT_PTR id);
HWND mainWindow();  // the first top-level window created, or nullptr
// True when a message is queued or a paint or timer is due (GetMessageA would not wait).
bool hasPendingWork();
// Milliseconds until the next timer is due; -1 when no timer runs.
int nextTimerDueIn();

// ---- faults for tests ---------------------------------------------------------------

// The file calls of a save: WriteFile, CloseHandle of a file open for writing, MoveFileExA, and CreateFileA
// when it may create the file (CREATE_NEW, CREATE_ALWAYS).
enum class FileCall { Write, Close, Move, Create };
// Asked before each such call; false makes the call fail as the disk would (nothing written,
// nothing moved; a refused close still gives the handle up). Without one every call goes ahead.
using FileCallCheck = bool (*)(FileCall call);
void setFileCallCheck(FileCallCheck check);

// ---- text conversion ---------------------------------------------------------------

std::string cp932ToUtf8(std::string_view cp932);
std::string utf8ToCp932(std::string_view utf8);

}  // namespace emu
