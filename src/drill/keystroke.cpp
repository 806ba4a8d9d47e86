// Judging every keystroke of a drill, and the one window timer that skips characters and ends time attacks.
#include "app/application.h"
#include "app/settings.h"
#include "display/key_legends.h"
#include "display/keyboard_view.h"
#include "display/layout.h"
#include "drill/commands.h"
#include "drill/drill_state.h"
#include "drill/finish.h"
#include "drill/romaji_drill.h"
#include "progress/key_figures.h"

static void invalidateRect(const RECT& rect) { InvalidateRect(app.mainWindow, &rect, FALSE); }

static void fillKeyFace(HDC dc, BYTE virtualKey, ColourSlot slot) {
    RECT face = keyFaceRect(virtualKey);
    FillRect(dc, &face, settings.brushes[slot]);
}

// The two keys of a miss are the ones the learner needs to read: their legends go over the fills.
static void fillMissedKeyFace(HDC dc, BYTE virtualKey, ColourSlot slot) {
    fillKeyFace(dc, virtualKey, slot);
    drawLegendsOnFill(dc, virtualKey, slotRgb(slot));
}

static HDC beginWindowDrawing() {
    HDC dc = GetDC(app.mainWindow);
    usePalette(dc);
    return dc;
}

static void endWindowDrawing(HDC dc) {
    RestoreDC(dc, -1);
    ReleaseDC(app.mainWindow, dc);
}

static void redrawStrip() {
    drawTargetArea();
    invalidateRect(targetAreaRect());
}

LRESULT onKeyDown(WPARAM wParam, LPARAM lParam) {
    drill.lastKeyVk = LOBYTE(wParam);
    // Only a key down from our own thread's real input may be judged: this keeps out key events that
    // other programs post or send. The state as of this message, not of this moment, so that a key
    // already released when a busy machine gets to its key-down still counts.
    bool downAsOfMessage = (GetKeyState(drill.lastKeyVk) & 0x8000) != 0;
    BYTE scanCode = BYTE((DWORD(lParam) >> 16) & 0xFF);
    if (!downAsOfMessage || InSendMessage() || scanCode == 0) drill.lastKeyVk = 0;
    return 0;
}

// Moves on to the next character: a new random letter in a time attack, else the next position, past
// any that no drawn key gives (counted in skipped). Returns false when the text is done; the drill
// has then finished.
static bool nextCharacter(DWORD time, int& skipped) {
    if (drill.mode == TimeAttack) {
        drill.target[0] = char(nextRandomLetter());
        return true;
    }
    if (drill.mode == Romaji) {
        if (romajiNextEntry()) return true;
    } else {
        drill.position += 1;
        skipped = skipUntypeable(time);
        if (drill.target[drill.position] != '\0') return true;
    }
    finishDrill();
    return false;
}

// Counts a right key; returns false when it was the last character and the drill has finished.
static bool countRightKey(int& skipped) {
    drill.pendingFlashes = 0;
    DWORD messageTime = DWORD(GetMessageTime());
    if (drill.keysTyped == 0) {
        drill.startTime = messageTime;
        drill.attackDeadline = drill.startTime + drill.attackTotal;
        drill.misses = 0;
        if (!app.graphAvailable) EnableMenuItem(GetMenu(app.mainWindow), IDM_GRAPH, MF_GRAYED);
    }
    recordSplitTime(messageTime);
    if (drill.timerState == Armed) {
        SetTimer(app.mainWindow, kDrillTimer, kTimerPeriod, nullptr);
        drill.timerState = Running;
    }
    drill.keysTyped += 1;
    if (!nextCharacter(messageTime, skipped)) return false;
    updateCounter();
    drawProgressBar();
    drill.keyDeadline = GetTickCount() + drill.keyLimit;
    return true;
}

static void showRightKey(HDC dc) {
    playCue(settings.sounds[SoundHit]);
    fillKeyFace(dc, drill.lastKeyVk, Correct);
    // The character matched from another key: take down a Target fill that an earlier miss may have
    // left on the expected key.
    if (drill.lastKeyVk != drill.expectedVk) invalidateRect(keyFaceRect(drill.expectedVk));
    drill.expectedVk = expectedKey();
    drill.targetAreaBrush = app.backgroundBrush;
}

static void showWrongKey(HDC dc) {
    drill.misses += 1;
    drill.pendingFlashes += 1;
    playCue(settings.sounds[SoundMiss]);
    fillMissedKeyFace(dc, drill.lastKeyVk, PushKey);
    fillMissedKeyFace(dc, drill.expectedVk, Target);
    drill.targetAreaBrush = settings.brushes[PushKey];
}

LRESULT onChar(WPARAM wParam, LPARAM lParam) {
    bool autoRepeat = (DWORD(lParam) & (1u << 30)) != 0;
    if (autoRepeat || keyMap[drill.lastKeyVk].columnPlusOne == 0) return 0;
    // The key decides, not the character: a small letter for a capital, or 1 for "!", is right. In
    // romaji the character decides: a letter that continues some spelling of the reading.
    bool right = drill.mode == Romaji ? romajiTakes(char(wParam))
                                      : LOBYTE(wParam) == BYTE(drill.target[drill.position]) ||
                                            drill.lastKeyVk == drill.expectedVk;
    countKeyStroke(right);
    HDC dc;
    if (right) {
        int skipped = 0;
        if (!countRightKey(skipped)) return 0;
        dc = beginWindowDrawing();
        showRightKey(dc);
        if (skipped) playCue(settings.sounds[SoundMiss]);  // after the hit, so that the skip is heard
    } else {
        dc = beginWindowDrawing();
        showWrongKey(dc);
    }
    redrawStrip();
    endWindowDrawing(dc);
    drill.lastKeyVk = 0;
    return 0;
}

LRESULT onKeyUp(WPARAM wParam) {
    invalidateRect(keyFaceRect(LOBYTE(wParam)));
    if (drill.pendingFlashes > 0 && --drill.pendingFlashes == 0) {
        drill.targetAreaBrush = app.backgroundBrush;
        redrawStrip();
        invalidateRect(keyFaceRect(drill.expectedVk));
    }
    return 0;
}

// Ten times a second: the countdown band of a time attack, copied straight to the window.
static void redrawCountdown() {
    // The brush is selected only for the fill, so that it is never left selected when it is deleted.
    SaveDC(backBuffer.memoryDC);
    SelectObject(backBuffer.memoryDC, drill.targetAreaBrush);
    PatBlt(backBuffer.memoryDC, 0, 0, int(layout.clientWidth), layout.textHeight, PATCOPY);
    RestoreDC(backBuffer.memoryDC, -1);
    drawProgressBar();
    HDC dc = beginWindowDrawing();
    BitBlt(dc, 0, 0, int(layout.clientWidth), layout.textHeight, backBuffer.memoryDC, 0, 0, SRCCOPY);
    endWindowDrawing(dc);
}

static void skipCharacter(DWORD now) {
    drill.keyDeadline = now + drill.keyLimit;
    drill.skips += 1;
    recordSplitTime(now);
    if (drill.mode == Romaji) romajiSkipKana();
    int passedOver = 0;  // this skip's own cue stands for them too
    if (!nextCharacter(now, passedOver)) return;
    HDC dc = beginWindowDrawing();
    playCue(settings.sounds[SoundMiss]);
    drill.expectedVk = expectedKey();
    redrawStrip();
    endWindowDrawing(dc);
}

// Deadlines are compared across a wrap of the tick counter, so a drill that spans one still ends on time.
LRESULT onTimer() {
    DWORD now = GetTickCount();
    if (drill.mode == TimeAttack) {
        if (tickPassed(now, drill.attackDeadline)) {
            finishDrill();
            return 0;
        }
        redrawCountdown();
    }
    if (drill.keyLimitOn && tickPassed(now, drill.keyDeadline)) skipCharacter(now);
    return 0;
}

// Any change of activation takes the miss display down; the repaint from the back buffer also clears every
// key fill made on the window.
LRESULT onActivate() {
    if (drill.targetAreaBrush == settings.brushes[PushKey]) {
        drill.targetAreaBrush = app.backgroundBrush;
        drawTargetArea();
    }
    InvalidateRect(app.mainWindow, nullptr, FALSE);
    return 0;
}
