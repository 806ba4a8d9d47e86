// What each of the 48 drawn keys cost the learner over every finished drill: how often it was
// expected, how often a wrong key was struck instead, and how long its right strokes took.
#pragma once

#include "platform/win32.h"

#include <cstdint>

constexpr int kDrawnKeys = 48;  // 13 + 12 + 12 + 11 keys of the four rows

struct KeyFigure {
    DWORD expected;    // judged strokes while this key was the one to strike
    DWORD misses;      // of those, the wrong keys
    DWORD timedCount;  // right strokes timed from the judged stroke before them
    uint64_t timeSum;  // their times in milliseconds; 64 bits, as a lifetime of strokes overflows 32
    bool operator==(const KeyFigure&) const = default;
};

struct KeyFigures {
    KeyFigure keys[kDrawnKeys];
    bool operator==(const KeyFigures&) const = default;
};

// Every finished drill, as the key file held it at its last reading or writing.
extern KeyFigures keyTotals;

// The drill in progress; it joins the totals only when the drill finishes.
struct KeyCounting {
    KeyFigures drill;
    KeyFigures unsaved;        // finished drills that have not reached the key file yet
    DWORD lastStrokeTime;      // message time of the last judged stroke
    DWORD skipsAtLastStroke;   // a skip since that stroke stops the next one being timed
    BYTE paused;               // the drill screen was left since that stroke: nor is the next one
};
extern KeyCounting keyCounting;

// The place of a drawn key in the order of the rows, left to right: 0 to 47, or -1 for a key
// that is not drawn.
int drawnKeyIndex(int row, int column);
int drawnKeyIndexOfVk(BYTE virtualKey);

// A judged keystroke, right or wrong, before the drill counts it.
void countKeyStroke(bool right);
// The drill screen is back after another screen: the time spent there is no key's.
void pauseKeyTiming();
// The finish of a drill: its figures join those the key file still lacks.
void recordKeyFigures();
bool keyFiguresUnsaved();
// Writes what the key file lacks, under the records' save lock (see mergeKeyFile).
void saveKeyFigures(HANDLE lock);

// Adds b to a, each count held at its largest value rather than wrapping.
void addFigures(KeyFigures& a, const KeyFigures& b);
