// Counting the per-key figures of a drill from its judged keystrokes.
#include "progress/key_figures.h"

#include "drill/drill_state.h"
#include "progress/key_file.h"


KeyFigures keyTotals;
KeyCounting keyCounting;

namespace {

constexpr int kRowStart[kKeyboardRows] = {0, 13, 25, 37};

DWORD saturatingAdd(DWORD a, DWORD b) { return a + b < a ? 0xFFFFFFFFu : a + b; }
uint64_t saturatingAdd(uint64_t a, uint64_t b) { return a + b < a ? UINT64_MAX : a + b; }

}  // namespace

int drawnKeyIndex(int row, int column) {
    if (row < 0 || row >= kKeyboardRows || column < 0 || DWORD(column) >= rowLength[row]) return -1;
    return kRowStart[row] + column;
}

int drawnKeyIndexOfVk(BYTE virtualKey) {
    const KeyPlace& place = keyMap[virtualKey];
    if (place.columnPlusOne == 0) return -1;
    return drawnKeyIndex(place.row, place.columnPlusOne - 1);
}

// Wrong keys before the first right one are not kept, as the drill's own miss count drops them; the
// first right key starts a new drill's figures and is not timed, nor is a stroke after a skip or
// after a visit to another screen.
void countKeyStroke(bool right) {
    KeyCounting& counting = keyCounting;
    const DWORD now = DWORD(GetMessageTime());
    const bool first = drill.keysTyped == 0;
    if (first && !right) return;
    if (first) counting.drill = KeyFigures{};
    const int index = drawnKeyIndexOfVk(drill.expectedVk);
    if (index >= 0) {
        KeyFigure& figure = counting.drill.keys[index];
        figure.expected += 1;
        if (!right) figure.misses += 1;
        if (right && !first && !counting.paused && counting.skipsAtLastStroke == drill.skips) {
            figure.timedCount += 1;
            figure.timeSum += now - counting.lastStrokeTime;
        }
    }
    counting.lastStrokeTime = now;
    counting.skipsAtLastStroke = drill.skips;
    counting.paused = 0;
}

void pauseKeyTiming() { keyCounting.paused = 1; }

void recordKeyFigures() {
    addFigures(keyCounting.unsaved, keyCounting.drill);
    keyCounting.drill = KeyFigures{};
}

bool keyFiguresUnsaved() { return !(keyCounting.unsaved == KeyFigures{}); }

void saveKeyFigures(HANDLE lock) {
    if (keyFiguresUnsaved() && mergeKeyFile(keyCounting.unsaved, lock)) keyCounting.unsaved = KeyFigures{};
}

void addFigures(KeyFigures& a, const KeyFigures& b) {
    for (int i = 0; i < kDrawnKeys; ++i) {
        KeyFigure& to = a.keys[i];
        const KeyFigure& from = b.keys[i];
        to.expected = saturatingAdd(to.expected, from.expected);
        to.misses = saturatingAdd(to.misses, from.misses);
        to.timedCount = saturatingAdd(to.timedCount, from.timedCount);
        to.timeSum = saturatingAdd(to.timeSum, from.timeSum);
    }
}
