// The window side's own records: every window with its procedure, surface,
// update region, menu and (for dialogs and their controls) dialog state.
// Shared by the window-side files of emu only.
#pragma once

#include "platform/emu/emu.h"
#include "platform/emu/internal.h"
#include "platform/emu/pixel_store.h"
#include "platform/emu/region.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace emu::internal {

struct DialogState {
    int templateId = 0;
    DLGPROC procedure = nullptr;
    bool ended = false;
    INT_PTR result = 0;
    RECT dialogUnits{};
    std::string fontFaceUtf8;
    int fontPointSize = 0;
    int fontWeight = 0;
    HWND focus = nullptr;
};

struct ControlState {
    std::string className;
    RECT dialogUnits{};
    int textLimit = 0;  // EM_LIMITTEXT; 0 until the program sets one
    bool defaultButton = false;
};

struct Window {
    HWND handle = nullptr;
    WNDPROC procedure = nullptr;
    UINT classStyle = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;     // CP932
    HWND parent = nullptr;  // the parent of a child, the owner of a popup
    int id = 0;           // a control's id
    bool driverWindow = false;  // announced to the driver with windowCreated
    bool destroying = false;
    RECT windowRect{};    // screen coordinates; the client area starts at its top-left
    PixelStore pixels;         // the surface's pixels, unless the driver lent them
    bool driverPixels = false;  // surface.pixels is a block of the driver's allocateSurface
    Surface surface;
    HMENU menu = nullptr;
    int iconId = 0;  // of its class
    Region update;
    std::unique_ptr<DialogState> dialog;
    std::unique_ptr<ControlState> control;
};

// ---- window table (window_table.cpp) ----
Window* findWindow(HWND window);
// A new record with a fresh handle and a white surface of the given client size.
Window& addWindow(int clientWidth, int clientHeight);
void removeWindow(HWND window);
// Handles in creation order (a copy: procedures may create or destroy windows meanwhile).
std::vector<HWND> allWindows();
// Resizes the surface, keeping the pixels that still fit; new pixels are white. A window announced
// to the driver keeps them where the driver's allocateSurface puts them, if it does.
void resizeSurface(Window& window, int width, int height);
void resetWindowTable();

// ---- window_classes.cpp ----
struct WindowClass {
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int menuId = 0;  // the class menu's resource id, 0 for none
    int iconId = 0;  // the class icon's resource id, 0 for none
};
const WindowClass* findWindowClass(const char* name);
void resetWindowClasses();

// ---- paint.cpp ----
void invalidate(Window& window, const RECT& rect);
// The part of the client to repaint after its size changed from oldWidth x oldHeight.
void invalidateAfterResize(Window& window, int oldWidth, int oldHeight);
// The first visible window with an update region, among the windows the filter admits.
HWND windowToPaint(HWND filter);

// ---- messages.cpp ----
bool filterAdmits(HWND filter, HWND window);
void forgetMessages(HWND window);
void resetMessages();

// ---- timers.cpp ----
// A due timer admitted by the filter: fills msg and, when remove is set, schedules the next tick.
bool takeDueTimer(HWND filter, MSG& msg, bool remove);
void forgetTimers(HWND window);
void resetTimers();

// ---- controls.cpp ----
// The procedure of a dialog's controls: edit limits, text through the default procedure.
LRESULT CALLBACK controlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// ---- menus.cpp ----
HMENU createMenu(int templateId, HWND owner);
void destroyMenu(HMENU menu);
void resetMenus();

}  // namespace emu::internal
