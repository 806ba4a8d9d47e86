// Keystrokes from the physical keyboard as the program sees them on Windows:
// the virtual key of the key's place on the JIS keyboard (whatever keymap the
// desktop uses), the scan code and repeat bit in lParam, the character in CP932.
#pragma once

#include "platform/win32.h"

#include <QHash>

#include <string>

class QKeyEvent;

namespace qtdriver {

struct KeyMessage {
    UINT message = 0;  // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP
    int vk = 0;        // 0: the key has no virtual key here; nothing is posted
    LPARAM lParam = 0;
    std::string characterCp932;  // what TranslateMessage makes of a key-down; empty: none
};

// The message a key event becomes, and nothing (vk 0) for the releases of
// auto-repeat, which Windows does not send. repeat: a press of a key that was
// already down (lParam bit 30).
KeyMessage translateKey(const QKeyEvent& event, bool press, bool repeat);

// Whether the key could be one of Qt's shortcuts in the program's windows: the menu bar's
// mnemonics are Alt+letter, and Alt alone starts its keyboard navigation. Other keys are spared
// the shortcut map's search, which costs more than the rest of the key's delivery.
bool mayBeShortcut(const QKeyEvent& event);

// Keys held down right now, from press and release events in the order they
// arrive: the physical state behind GetAsyncKeyState. Every key event becomes
// a key message from the keyboard (emu::postKey), so GetKeyState follows it
// as the program takes it, whenever the key was struck.
class HeldKeys {
public:
    void press(quint32 nativeKeyCode, int vk) { held_.insert(nativeKeyCode, vk); }
    void release(quint32 nativeKeyCode, ulong timestamp) {
        held_.remove(nativeKeyCode);
        lastReleaseCode_ = nativeKeyCode;
        lastReleaseTime_ = timestamp;
    }
    // X repeats a held key as a release and a press with the same time stamp. Qt flags the pair only
    // when the press is already queued behind the release, so on a busy machine a plain release and
    // press arrive; a press of a key still held is a repeat too (detectable auto-repeat). Events made
    // by the program's host rather than X carry no time (0).
    bool isRepeatPress(quint32 nativeKeyCode, ulong timestamp) const {
        return held_.contains(nativeKeyCode) ||
               (timestamp != 0 && nativeKeyCode == lastReleaseCode_ && timestamp == lastReleaseTime_);
    }
    // Releases go to the window that has the keyboard; after losing it we
    // cannot know, so we forget.
    void clear() { held_.clear(); }
    QList<quint32> nativeKeyCodes() const { return held_.keys(); }
    bool isDown(int vk) const;

private:
    QHash<quint32, int> held_;  // X key code -> virtual key (two Shift keys are two entries)
    quint32 lastReleaseCode_ = 0;
    ulong lastReleaseTime_ = 0;
};

}  // namespace qtdriver
