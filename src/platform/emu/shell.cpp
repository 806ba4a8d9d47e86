// Help, documents, the input method and sound: all the driver's work.
#include "platform/emu/window_table.h"

using namespace emu::internal;

namespace {

// ShellExecuteA answers a value above 32 for success.
constexpr intptr_t kShellSucceeded = 33;
constexpr intptr_t kShellFileNotFound = 2;

}  // namespace

BOOL WinHelpA(HWND window, LPCSTR helpFile, UINT command, ULONG_PTR data) {
    return emu::driver().help(window, helpFile ? helpFile : "", command, data);
}

HINSTANCE ShellExecuteA(HWND window, LPCSTR, LPCSTR file, LPCSTR, LPCSTR, INT) {
    const bool opened = file && emu::driver().openDocument(window, file);
    return reinterpret_cast<HINSTANCE>(opened ? kShellSucceeded : kShellFileNotFound);
}

// An input context is its window's handle in another type.
HIMC ImmGetContext(HWND window) { return isWindow(window) ? reinterpret_cast<HIMC>(window) : nullptr; }

BOOL ImmSetOpenStatus(HIMC context, BOOL open) {
    const HWND window = reinterpret_cast<HWND>(context);
    if (!isWindow(window)) return FALSE;
    emu::driver().setInputMethodOpen(window, open != FALSE);
    return TRUE;
}

BOOL ImmReleaseContext(HWND window, HIMC context) {
    return isWindow(window) && reinterpret_cast<HWND>(context) == window;
}

// Playback is asynchronous and silent on failure, so the call always succeeds.
BOOL PlaySoundA(LPCSTR sound, HMODULE, DWORD flags) {
    emu::driver().playSound(sound ? sound : "", flags);
    return TRUE;
}
