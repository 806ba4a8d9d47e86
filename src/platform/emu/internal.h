// What the parts of emu ask of each other. Not for drivers or the program.
#pragma once

#include "platform/emu/driver.h"
#include "platform/emu/region.h"

namespace emu::internal {

// ---- the window side (windows.cpp, messages.cpp) ------------------------------------
bool isWindow(HWND window);
// The time stamp of the message being handled (GetMessageTime).
DWORD currentMessageTime();
// No windows, messages, timers or menus: a fresh start for the headless driver's install().
void resetWindowSystem();

// ---- the key state (key_state.cpp) ----------------------------------------------------------
// A key message from the keyboard (emu::postKey) was taken from the queue: GetKeyState follows it.
void keyMessageTaken(const MSG& msg);
// No key down as of any message.
void resetKeyState();

// ---- the GDI side (gdi_*.cpp) -------------------------------------------------------------
// A device context that draws on the window's surface at the client origin.
HDC createWindowDC(HWND window);
// A window context for a paint: it draws only inside region, the update region it validated.
HDC createPaintDC(HWND window, const Region& region);
// Ends such a context; presents the part of the surface it changed.
void releaseWindowDC(HDC dc);
// The window's surface was made anew (its size changed): what GDI knew of its pixels holds no more.
// A new block may take the old one's address, so the pixels pointer alone cannot tell.
void forgetWindowSurface(HWND window);
// Fresh GDI state (all objects gone), for the headless driver's install().
void resetGdi();

// ---- the keyboard layout (keyboard_layout.cpp) ------------------------------------------
// The JIS scan code of a virtual key (0 when the key has none).
int jisScanCode(int vk);
// The virtual key of an X11 key code on the JIS keyboard (0 when none).
int vkFromX11KeyCode(int keyCode);

// ---- resources (generated from src/resources/tavi.rc) -----------------------------------
struct MenuTemplateItem {
    const char* textUtf8;
    unsigned id;
    unsigned type;   // MFT_* of the resource: separator etc.
    int depth;       // 0: top-level popup, 1: its item, 2: item of a nested popup
    bool popup;
};
struct DialogTemplateControl {
    const char* className;  // "STATIC", "EDIT", "BUTTON"
    const char* textUtf8;
    int id;
    int x, y, width, height;  // dialog units
    DWORD style;
    bool defaultButton;
};
struct DialogTemplate {
    int id;
    int x, y, width, height;  // dialog units
    DWORD style;
    const char* captionUtf8;
    const char* fontFaceUtf8;
    int fontPointSize;
    int fontWeight;
    const DialogTemplateControl* controls;
    int controlCount;
};
struct AcceleratorEntry {
    BYTE flags;  // FVIRTKEY, ...
    WORD key;
    WORD command;
};
struct MenuTemplate {
    int id;
    const MenuTemplateItem* items;
    int count;
};
struct AcceleratorTable {
    int id;
    const AcceleratorEntry* entries;
    int count;
};
struct IconResource {
    int id;
    const unsigned char* bytes;  // the .ico file
    int size;
};
const MenuTemplate* findMenuTemplate(int id);
const DialogTemplate* findDialogTemplate(int id);
const AcceleratorTable* findAcceleratorTable(int id);
const IconResource* findIcon(int id);
// The resource id behind a handle LoadIconA gave; 0 for none.
int iconIdOf(HICON icon);

}  // namespace emu::internal
