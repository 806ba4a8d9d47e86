// The test driver: a deterministic platform under our Win32 layer.
//
// Fixed named constants: screen kScreenWidth x kScreenHeight; a window gets
// exactly the outer size it asks for as its client size (no frame), so the
// trainer's window (half the screen) has a 640 x 480 client area.
//
// Synthetic fonts (metrics from the request alone):
//   tmHeight = height when height > 0; kDefaultFontHeight when 0;
//              -height + (-height) / 4 when height < 0 (the cell around a character height);
//   tmInternalLeading = tmHeight / 5 (0 for a positive request below 5);
//   tmAscent = tmHeight - tmHeight / 5, tmDescent = the rest;
//   tmAveCharWidth = width when width > 0, else max(1, tmHeight / 2);
//   a single-byte character is tmAveCharWidth wide, a double-byte one twice that.
// A glyph is drawn as a solid box of its cell, inset by one pixel on each side,
// in the text colour (blanks draw nothing); opaque mode fills the cell first.
#pragma once

#include "platform/emu/emu.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 960;
constexpr int kDefaultFontHeight = 16;
constexpr uint32_t kStartTime = 1000000;  // the clock's value after install()

// Make the headless driver the layer's driver, with a fresh clock, key state and logs.
void install();

// ---- clock ------------------------------------------------------------------------
void setTime(uint32_t ms);
void advance(uint32_t ms);  // moves the clock only; pump() delivers due timers
uint32_t now();
// The wall clock behind GetLocalTime; it stands still unless a test sets it.
constexpr SYSTEMTIME kStartLocalTime = {2026, 12, 0, 20, 14, 5, 9, 0};  // a Sunday
void setLocalTime(const SYSTEMTIME& time);

// ---- system colours ----------------------------------------------------------------------
// What GetSysColor answers for index from now on (a dark theme, say); install() brings back the
// defaults: COLOR_WINDOW white, COLOR_WINDOWTEXT black, the rest light grey.
void setSysColour(int index, COLORREF colour);

// ---- keyboard -------------------------------------------------------------------------
// The physical state GetAsyncKeyState answers; keyDown and keyUp change it at once, GetKeyState only
// when the program takes their messages.
void setKeyDown(int vk, bool down);
void setInSendMessage(bool value);
// A keyboard layout without kana, as Wine's JIS one: VkKeyScanA finds no key for them.
void setLayoutTypesKana(bool value);
// VkKeyScanA answers ch with scan from now on, as a layout that puts it on another key does.
void setLayoutKey(char ch, SHORT scan);

// ---- the program file ----------------------------------------------------------------
// What GetModuleFileNameA answers from now on (UTF-8); empty: the test executable.
void setProgramPath(const std::string& path);

struct KeyOptions {
    bool repeat = false;  // lParam bit 30 (and the previous-state meaning of it)
    int scanCode = -1;    // -1: the JIS scan code of the virtual key
};
// Queue WM_KEYDOWN from the keyboard for vk and mark the key down; TranslateMessage will
// make WM_CHAR of translatedCp932 (nullptr: no character).
void keyDown(int vk, const char* translatedCp932, KeyOptions options = {});
// Queue WM_KEYUP from the keyboard for vk and mark the key released.
void keyUp(int vk);
// Press and release the key that gives ch on the JIS layout (VkKeyScanA), with
// Shift held around it when needed, and pump after each message.
void typeChar(char ch);
// Dispatch everything that is queued, paints and due timers included, without waiting.
void pump();

// Called by GetMessageA when nothing is queued and nothing is due; it should
// inject input or advance the clock and return true, or return false to have
// the window closed (WM_CLOSE is posted). Without a handler, waiting ends the
// process with exit code 99 so that a test never hangs.
void onIdle(std::function<bool()> handler);
// Called each time the program waits for input with a time limit while it stays busy
// (MsgWaitForMultipleObjects, as a save waiting for its lock does), after the clock has moved
// on by that limit: a test acts there as another process would meanwhile.
void onInputWait(std::function<void()> handler);

// ---- dialogs and message boxes ---------------------------------------------------------
struct DialogAnswer {
    std::string text;  // CP932, typed into edit control 3000 (when the dialog has one)
    int command = 1;   // 1 OK, 2 Cancel / Esc / close box
};
// Answers for the next modal dialogs, applied one per dialog command until the
// dialog ends. A dialog with no answer left is cancelled.
void scriptDialog(DialogAnswer answer);
// Answer for the next message box (IDOK when none is scripted).
void scriptMessageBox(int answer);
// Whether the documents ShellExecuteA opens from now on are shown (true at install()).
void scriptDocumentsOpen(bool open);

struct MessageBoxCall {
    HWND owner;
    std::string text;     // CP932
    std::string caption;  // CP932
    UINT type;
};
struct DialogCall {
    int templateId;
    HWND owner;
    std::string caption;  // CP932, as set by the dialog procedure
    int editLimit;        // EM_LIMITTEXT of edit 3000
    RECT windowRect;      // where the dialog ended up (after SetWindowPos)
};
struct TextCall {
    const emu::Surface* target;
    std::string text;  // CP932
    int x, y;
    emu::FontRequest font;
    COLORREF colour;
};
struct PresentCall {
    HWND window;
    RECT rect;  // pixels of the window surface the layer asked to show
};
struct SoundCall {
    std::string path;
    DWORD flags;
};
struct HelpCall {
    std::string file;
    UINT command;
};

const std::vector<MessageBoxCall>& messageBoxes();
const std::vector<DialogCall>& dialogs();
const std::vector<emu::FontRequest>& fontsCreated();
const std::vector<TextCall>& texts();
const std::vector<SoundCall>& sounds();
const std::vector<PresentCall>& presents();
const std::vector<HelpCall>& helpCalls();
const std::vector<std::string>& documentsOpened();  // every ShellExecuteA path, CP932, shown or not
void clearLogs();

// Input-method state last set for a window (true = open).
bool inputMethodOpen(HWND window);

// What SetAccessibleTextA last told of a window (CP932), and how many times it was told.
struct AccessibleText {
    std::string name;
    std::string text;
    int changes = 0;
};
AccessibleText accessibleText(HWND window);

// ---- interrupted saves --------------------------------------------------------------------
using emu::FileCall;  // Write (WriteFile), Close (CloseHandle of a file), Move (MoveFileExA), Create (CreateFileA)
enum class FileFault {
    Fail,  // the call fails as a full or faulty disk would
    Kill,  // the process ends just before the call, with kKilledExitCode and no clean-up
};
constexpr int kKilledExitCode = 137;  // what a shell reports for a killed process
// The n-th call of this kind from now on (1: the next one) meets the fault; one fault at a time.
void injectFileFault(FileCall call, int n, FileFault fault);
// Calls of this kind since install().
int fileCalls(FileCall call);

// ---- pixels ------------------------------------------------------------------------------
// Colours as COLORREF (RGB()), so tests compare with RGB(r, g, b).
COLORREF windowPixel(HWND window, int x, int y);
COLORREF dcPixel(HDC dc, int x, int y);  // memory DC: its bitmap; window DC: the window surface
bool savePng(const emu::Surface& surface, const std::string& path);

}  // namespace headless
