// What reading and writing the record file costs, with both tables full and every split-time row stored:
// the largest file the program writes. The save is the program's own: a new file beside the old one,
// flushed, then renamed over it.
#include "bench_program.h"

#include "records/record_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// A name of the greatest length an entry keeps.
constexpr char kLongName[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";
static_assert(sizeof kLongName == sizeof(HallOfFameEntry::name));

void fillTable(HallOfFameEntry* entries, WORD keyCount) {
    for (int slot = 0; slot < kTableSize; ++slot) {
        HallOfFameEntry& entry = entries[slot];
        std::memcpy(entry.name, kLongName, sizeof entry.name);
        entry.keyCount = keyCount;
        entry.timeMs = DWORD(20000 + 1500 * slot);
        entry.missCount = WORD(slot);
        entry.checkValue = entryCheck(entry);
    }
}

// Split times a few hundred milliseconds apart, as a real A-Z run has them.
void fillRows() {
    for (int row = 0; row < kTableSize; ++row)
        for (int letter = 0; letter < kSplitCount; ++letter) splitRows[row][letter] = DWORD(300 * (letter + 1) + row);
}

void fullRecords() {
    bench::startProgram();
    fillTable(hallOfFame.atoz, kSplitCount);
    fillTable(hallOfFame.other, 250);
    fillRows();
}

void BM_LoadRecords(benchmark::State& state) {
    fullRecords();
    saveRecords();
    for (auto _ : state) loadRecords();
    if (!rowPresent(kTableSize - 1)) state.SkipWithError("the saved records did not load back");
}
BENCHMARK(BM_LoadRecords);

void BM_SaveRecords(benchmark::State& state) {
    fullRecords();
    for (auto _ : state) saveRecords();
}
BENCHMARK(BM_SaveRecords);

}  // namespace
