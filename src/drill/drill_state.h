// The drill being typed, the key map of the drawn keyboard and the cues.
#pragma once

#include "platform/win32.h"

enum DrillMode : BYTE { AtoZ = 0, Lesson = 1, TimeAttack = 2, Romaji = 3 };
enum TimerState : BYTE { Off = 0, Armed = 1, Running = 2 };

constexpr int kKeyboardRows = 4;
constexpr int kAlphabetLength = 26;
constexpr int kTargetSize = 256;
constexpr UINT_PTR kDrillTimer = 1;
constexpr UINT kTimerPeriod = 100;

extern const char keyboardRows[kKeyboardRows][14];
// The kana that each key of keyboardRows types unshifted (JIS kana input), half-width bytes.
extern const char keyboardKana[kKeyboardRows][14];
extern const DWORD rowLength[kKeyboardRows];

struct KeyPlace {
    BYTE columnPlusOne;  // 0: not on the drawn keyboard
    BYTE row;
};
extern KeyPlace keyMap[256];
extern char alphabet[kAlphabetLength];
extern DWORD randomSeed;

struct DrillState {
    char target[kTargetSize];
    SHORT position;
    SHORT textLength;
    DWORD keysTyped;  // 32 bits, as a long time attack passes 65,535 keys
    DWORD misses;
    SHORT pendingFlashes;
    DWORD skips;
    DWORD startTime;
    DWORD splitTimes[kAlphabetLength];
    BYTE expectedVk;
    BYTE lastKeyVk;
    DrillMode mode;
    BYTE lesson;  // the lesson in hand, 0 to 11 in menu order (英数 1-6, 仮名 1-6), 12 the weak-key drill,
                  // 13 to 18 ローマ字 1-6
    TimerState timerState;
    BYTE keyLimitOn;
    DWORD keyLimit;
    DWORD keyDeadline;
    DWORD attackTotal;
    DWORD attackDeadline;
    HBRUSH targetAreaBrush;
};
extern DrillState drill;

// The time of the character in hand of an A-Z run, typed or skipped, kept at
// its own index, so that a run with skipped letters still holds 26 times of its own.
inline void recordSplitTime(DWORD time) {
    if (drill.mode == AtoZ && drill.position >= 0 && drill.position < kAlphabetLength)
        drill.splitTimes[drill.position] = time;
}

// The virtual key of a character without its shift state (capitals share the key of small letters).
BYTE virtualKeyOf(char ch);
// The key of the character in hand: the guide's next letter in a romaji drill.
BYTE expectedKey();
void buildKeyMap();
void buildAlphabet();
// The next value, 0 to 32767, of the program's one random sequence.
WORD nextRandom();
BYTE nextRandomLetter();
void resetDrill();
// Characters that no drawn key gives are passed over as soon as they are in hand, each counted as a
// skip at this time, as the per-key limit skips; stops at the end of the text. Returns how many.
int skipUntypeable(DWORD time);
void playCue(const char* path);
// A tick count has passed a deadline; safe across a wrap of the 32-bit counter.
bool tickPassed(DWORD now, DWORD deadline);
// Puts the 26 letters and a NUL into the target.
void setAlphabetTarget();

LRESULT onKeyDown(WPARAM wParam, LPARAM lParam);
LRESULT onChar(WPARAM wParam, LPARAM lParam);
LRESULT onKeyUp(WPARAM wParam);
LRESULT onTimer();
LRESULT onActivate();
