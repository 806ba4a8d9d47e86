// The hall of fame, the split-time rows and the record file TAVI.ARE.
#pragma once

#include "platform/win32.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct HallOfFameEntry {
    char name[32];
    WORD keyCount;
    DWORD timeMs;
    WORD missCount;
    WORD checkValue;
};
#pragma pack(pop)
static_assert(sizeof(HallOfFameEntry) == 42, "entries are stored byte for byte");

constexpr int kTableSize = 5;
constexpr int kSplitCount = 26;

struct HallOfFame {
    HallOfFameEntry atoz[kTableSize];
    HallOfFameEntry other[kTableSize];
};
extern HallOfFame hallOfFame;
extern DWORD splitRows[kTableSize][kSplitCount];

WORD entryCheck(const HallOfFameEntry& entry);
bool rowPresent(int row);
void loadRecords();
void saveRecords();

// The steps of the file format, for the reader and the writer.
size_t packHallOfFame(BYTE* block);  // block of at least 420 bytes; returns N
enum class ScrambleDirection { Reading, Writing };
void scrambleBlock(BYTE* block, size_t length, BYTE key, ScrambleDirection direction);
void unpackHallOfFame(const BYTE* block, size_t length);
void validateHallOfFame();
size_t encodeSplitRows(BYTE* out);  // out of at least 625 bytes
void decodeSplitRows(const BYTE* in, size_t length);
