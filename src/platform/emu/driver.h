// What a driver supplies to our Win32 layer: where events come from and where
// pixels go, text, modal presentation, sound, help, input method, time.
// Everything else (windows, messages, menus, GDI, files, code pages) lives in
// emu and is the same for every driver.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <string>

namespace emu {

// A 32-bit image, one uint32_t per pixel as 0xFFRRGGBB (Qt's RGB32), rows top to bottom.
struct Surface {
    int width = 0;
    int height = 0;
    uint32_t* pixels = nullptr;  // width * height entries, owned by emu (or lent by the driver, see below)
};

// What CreateFontA was asked for. face is CP932.
struct FontRequest {
    int height = 0;
    int width = 0;
    int weight = 0;
    unsigned charSet = 0;
    unsigned pitchAndFamily = 0;
    std::string face;
};

struct FontMetrics {
    int height = 0;  // tmHeight = ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = 0;
};

// A driver's own font object; emu keeps it inside its HFONT.
struct DriverFont {
    virtual ~DriverFont() = default;
    virtual FontMetrics metrics() const = 0;
    // Width in pixels of CP932 text (height is metrics().height).
    virtual int textWidth(const char* text, int length) const = 0;
};

class Driver {
public:
    virtual ~Driver() = default;

    // time: the millisecond counter behind GetTickCount and message times
    virtual uint32_t tickCount() = 0;
    // the wall clock of the user's time zone, behind GetLocalTime
    virtual SYSTEMTIME localTime() = 0;

    // Block until input may have arrived or timeoutMs passed (-1: no timeout).
    // Called by GetMessageA when nothing is queued, no paint is due and no
    // timer is due. Input arrives by the driver calling emu's post functions.
    // The headless driver, having no input source, may end the process here.
    virtual void waitForEvents(int timeoutMs) = 0;
    // Block until new input arrives or timeoutMs passed, whatever is queued already: behind
    // MsgWaitForMultipleObjects, which the program calls to stay alive while it waits.
    virtual void waitForInput(int timeoutMs) { waitForEvents(timeoutMs); }

    // The program file, UTF-8, behind GetModuleFileNameA: the running executable.
    virtual std::string programPath();

    // screen
    virtual int screenWidth() = 0;
    virtual int screenHeight() = 0;
    virtual COLORREF sysColour(int index) = 0;

    // Top-level windows. windowCreated returns the client size the window
    // really got for the outer size asked for; later changes of the client
    // size the driver reports with emu::clientResized.
    virtual SIZE windowCreated(HWND window, const char* titleCp932, int x, int y, int width, int height) = 0;
    virtual void windowShown(HWND window) = 0;
    virtual void windowDestroyed(HWND window) = 0;
    virtual void windowTitleChanged(HWND window, const char* titleCp932) = 0;
    // The menu of a window changed (an item checked, greyed or enabled).
    virtual void menuChanged(HWND window) = 0;
    // Pixels of the window surface inside rect changed; show them.
    virtual void present(HWND window, const RECT& rect) = 0;
    // Every pixel of the window surface inside rect now holds pixel (0xFFRRGGBB): a driver may show it
    // as a fill, without reading the surface. Fills and presents come in the order of the drawing: a
    // later present over a fill shows the surface's pixels there, a later fill covers earlier presents.
    virtual void presentFill(HWND window, const RECT& rect, uint32_t /*pixel*/) { present(window, rect); }
    // The storage of a top-level window's surface, width * height pixels, which a driver may keep
    // where the window system reads it without a copy; nullptr (the default): emu keeps the pixels.
    // emu fills a block, and gives it back when the surface gets another size or the window is
    // destroyed, but not at process exit, when the driver is already gone.
    virtual uint32_t* allocateSurface(HWND, int /*width*/, int /*height*/) { return nullptr; }
    virtual void freeSurface(HWND, uint32_t* /*pixels*/) {}

    // the keyboard as it is now (GetAsyncKeyState); the state as of a message emu keeps itself
    virtual bool keyDown(int vk) = 0;
    virtual bool inSendMessage() = 0;
    // False for a layout that types no kana: VkKeyScanA then finds no key for them.
    virtual bool layoutTypesKana() { return true; }
    // A layout that puts a character on another key than the JIS one does (as Wine's JIS layouts do
    // for '\\' and '|'): true, with VkKeyScanA's answer for it in scan.
    virtual bool layoutMovesKey(unsigned char /*ch*/, SHORT& /*scan*/) { return false; }

    // text
    virtual DriverFont* createFont(const FontRequest& request) = 0;
    // Answers a rectangle inside clip that holds every pixel the text changed: the layer reads no
    // further to find them.
    virtual RECT drawText(Surface& target, const RECT& clip, int x, int y, const DriverFont& font, COLORREF colour,
                          bool opaque, COLORREF background, const char* text, int length) = 0;

    // Run a modal dialog whose window, controls and WM_INITDIALOG emu has made.
    // Returns when emu::dialogEnded(dialog) is true (EndDialog was called).
    virtual void runDialog(HWND dialog) = 0;
    // A control's text changed from the program side (SetWindowTextA, SetDlgItemTextA).
    virtual void controlTextChanged(HWND control) = 0;
    virtual int messageBox(HWND owner, const char* textCp932, const char* captionCp932, UINT type) = 0;

    virtual void playSound(const char* pathCp932, DWORD flags) = 0;
    virtual BOOL help(HWND window, const char* fileCp932, UINT command, ULONG_PTR data) = 0;
    virtual bool openDocument(HWND window, const char* pathCp932) = 0;
    virtual void setInputMethodOpen(HWND window, bool open) = 0;
    // SetAccessibleTextA: what the window's client area shows, for screen readers (CP932).
    virtual void accessibleTextChanged(HWND, const char* /*nameCp932*/, const char* /*textCp932*/) {}

    // ExitProcess: the driver tears itself down; the process then exits with code.
    virtual void exitProcess(unsigned code) = 0;
};

}  // namespace emu
