// The message queue. Retrieval order as on Windows: posted messages and input
// first, then the quit message, then WM_PAINT made from an update region,
// then WM_TIMER of a due timer.
#include "platform/emu/window_table.h"

#include <algorithm>
#include <climits>
#include <deque>

using namespace emu::internal;

namespace {

struct Queued {
    MSG msg;
    bool fromKeyboard = false;  // a key message of the driver's (emu::postKey), not a posted one
};

struct MessageQueue {
    std::deque<Queued> posted;  // posted messages and input, in arrival order
    bool quitPending = false;
    WPARAM quitCode = 0;
    DWORD currentTime = 0;
};
MessageQueue queue;

MSG makeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = emu::driver().tickCount();
    return msg;
}

bool rangeAdmits(UINT filterMin, UINT filterMax, UINT message) {
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool takeMessage(MSG& msg, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
        if (filterAdmits(filter, it->msg.hwnd) && rangeAdmits(filterMin, filterMax, it->msg.message)) {
            msg = it->msg;
            if (remove) {
                if (it->fromKeyboard) keyMessageTaken(msg);
                queue.posted.erase(it);
            }
            return true;
        }
    }
    // The quit message passes every filter.
    if (queue.quitPending) {
        msg = makeMessage(nullptr, WM_QUIT, queue.quitCode, 0);
        if (remove) queue.quitPending = false;
        return true;
    }
    if (rangeAdmits(filterMin, filterMax, WM_PAINT)) {
        if (HWND window = windowToPaint(filter)) {
            msg = makeMessage(window, WM_PAINT, 0, 0);
            return true;
        }
    }
    return rangeAdmits(filterMin, filterMax, WM_TIMER) && takeDueTimer(filter, msg, remove);
}

bool retrieve(MSG& msg, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    if (!takeMessage(msg, filter, filterMin, filterMax, remove)) return false;
    if (remove) queue.currentTime = msg.time;
    return true;
}

// The character a key-down translates to: one byte, or a lead and a trail byte.
DWORD packCharacter(const char* cp932) {
    if (!cp932 || !cp932[0]) return 0;
    const DWORD first = static_cast<unsigned char>(cp932[0]);
    return cp932[1] ? first | static_cast<DWORD>(static_cast<unsigned char>(cp932[1])) << 8 : first;
}

}  // namespace

namespace emu::internal {

// A window filter admits the window itself and its children; no filter admits everything.
bool filterAdmits(HWND filter, HWND window) {
    for (HWND current = window; filter && current != filter; ) {
        const Window* record = findWindow(current);
        if (!record || !(record->style & WS_CHILD)) return false;
        current = record->parent;
    }
    return true;
}

void forgetMessages(HWND window) {
    std::erase_if(queue.posted, [window](const Queued& entry) { return entry.msg.hwnd == window; });
}

void resetMessages() {
    queue = MessageQueue{};
    resetKeyState();
}

DWORD currentMessageTime() { return queue.currentTime; }


}  // namespace emu::internal

namespace emu {

void postKey(HWND window, UINT message, int vk, LPARAM lParam, const char* translatedCp932) {
    MSG msg = makeMessage(window, message, static_cast<WPARAM>(vk), lParam);
    msg.lPrivate = packCharacter(translatedCp932);
    queue.posted.push_back({msg, true});
}

void postCommand(HWND window, WORD id) { PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

bool hasPendingWork() {
    MSG msg;
    return takeMessage(msg, nullptr, 0, 0, false);
}

}  // namespace emu

BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
    if (!msg) return -1;
    while (!retrieve(*msg, window, filterMin, filterMax, true)) emu::driver().waitForEvents(emu::nextTimerDueIn());
    return msg->message != WM_QUIT;
}

BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    return msg && retrieve(*msg, window, filterMin, filterMax, removeFlags & PM_REMOVE);
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD milliseconds, DWORD) {
    if (count != 0) return DWORD(-1);  // the layer has no objects to wait for
    emu::driver().waitForInput(milliseconds == INFINITE ? -1 : int(std::min<DWORD>(milliseconds, INT_MAX)));
    return emu::hasPendingWork() ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !isWindow(window)) return FALSE;
    queue.posted.push_back({makeMessage(window, message, wParam, lParam)});
    return TRUE;
}

// A direct call of the window's current procedure.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const Window* record = findWindow(window);
    return record ? record->procedure(window, message, wParam, lParam) : 0;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    if (keyDown && msg->lPrivate) {
        const UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        MSG character = *msg;
        character.message = charMessage;
        character.lPrivate = 0;
        // The characters go ahead of whatever is queued behind their key-down, as on Windows.
        const BYTE trail = HIBYTE(msg->lPrivate);
        if (trail) {
            character.wParam = trail;
            queue.posted.push_front({character});
        }
        character.wParam = LOBYTE(msg->lPrivate);
        queue.posted.push_front({character});
    }
    return keyDown || msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !isWindow(msg->hwnd)) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, emu::driver().tickCount());
        return 0;
    }
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
    queue.quitPending = true;
    queue.quitCode = static_cast<WPARAM>(exitCode);
}

LONG GetMessageTime(void) { return static_cast<LONG>(queue.currentTime); }

BOOL InSendMessage(void) { return emu::driver().inSendMessage(); }
