// Placeholder until this file is written; replaced by its owner.
#include "records/record_file.h"

HallOfFame hallOfFame;
DWORD splitRows[kTableSize][kSplitCount];
WORD entryCheck(const HallOfFameEntry&) { return 0; }
bool rowPresent(int row) { return splitRows[row][24] != 0; }
void loadRecords() {}
void saveRecords() {}
size_t packHallOfFame(BYTE*) { return 0; }
void scrambleBlock(BYTE*, size_t, BYTE, ScrambleDirection) {}
void unpackHallOfFame(const BYTE*, size_t) {}
void validateHallOfFame() {}
size_t encodeSplitRows(BYTE*) { return 0; }
void decodeSplitRows(const BYTE*, size_t) {}
