// The key file TAVI.KEY beside the record file: the per-key figures of every finished drill.
//
// Byte by byte, little-endian: "TK10", the key count 48 (16 bits), then for each drawn key in the
// order of the rows its strokes expected, misses and timed strokes (32 bits each) and the sum of
// its times (64 bits), and last an FNV-1a hash (32 bits) of all the bytes before it. A file that
// is not exactly that is damaged: its figures count as zero.
#pragma once

#include "platform/win32.h"
#include "progress/key_figures.h"

#include <cstddef>

constexpr size_t kKeyFileSize = 4 + 2 + kDrawnKeys * 20 + 4;  // 970

void encodeKeyFigures(const KeyFigures& figures, BYTE* out);  // out of kKeyFileSize bytes
// The hash the last 4 bytes of a key file hold, of the length bytes before them.
DWORD keyFileHash(const BYTE* bytes, size_t length);
// False, with zero figures, for bytes that are not a whole, undamaged key file.
bool decodeKeyFigures(const BYTE* in, size_t length, KeyFigures& figures);

// Reads the key file into keyTotals, with the finished drills it still lacks; a missing or
// damaged file counts as zero figures, one that cannot be read as what it held last time.
void loadKeyFigures();
// Adds figures to what the key file holds now (another program may have added its own since
// it was read) and writes the sum back, under lock, the save lock of the record file
// (INVALID_HANDLE_VALUE: the save fails). A damaged file is set aside first and that is told;
// one that cannot be read is never replaced. False, and told, when it could not be written:
// the caller keeps the figures for the next time. keyTotals becomes the file's figures and
// those not in it.
bool mergeKeyFile(const KeyFigures& figures, HANDLE lock);
