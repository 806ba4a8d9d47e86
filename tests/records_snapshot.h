// The record tables and split-time rows as one value, for tests and the fuzzer
// that save, forget and load them again and compare.
#pragma once

#include "app/application.h"
#include "records/record_file.h"
#include "records/record_merge.h"

#include <cstring>

struct Records {
    HallOfFame tables{};
    DWORD rows[kTableSize][kSplitCount]{};
};

inline Records currentRecords() {
    Records records;
    records.tables = hallOfFame;
    std::memcpy(records.rows, splitRows, sizeof splitRows);
    return records;
}

// Empties the tables and rows as a fresh start has them, before a load.
inline void forgetRecords() {
    std::memset(&hallOfFame, 0, sizeof hallOfFame);
    std::memset(splitRows, 0, sizeof splitRows);
    std::memset(&mergeBase, 0, sizeof mergeBase);
    app.graphAvailable = 0;
}

// Just one A-Z entry and its split-time row, so that a save makes every one of its writes.
inline void putOneAtozRun(const char* name, DWORD ms) {
    forgetRecords();
    HallOfFameEntry& entry = hallOfFame.atoz[0];
    std::strcpy(entry.name, name);
    entry.keyCount = 26;
    entry.timeMs = ms;
    entry.checkValue = entryCheck(entry);
    for (int j = 0; j < 25; ++j) splitRows[0][j] = ms * DWORD(j + 1) / 25;
}
