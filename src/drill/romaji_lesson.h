// A romaji lesson: one settings line of entries "表記:よみ", or "よみ" alone for a word written in
// kana, separated by "/".
#pragma once

#include "platform/win32.h"

// A line is read whole up to this many bytes: some two hundred words, and even spelt with the
// longest spellings (xtsu for っ) its letters stay within the 16-bit counts of a drill and a record.
constexpr int kRomajiLineLimit = 4095;
// One byte more than the limit tells a longer line from one that just fits, then the NUL.
constexpr int kRomajiLineSize = kRomajiLineLimit + 2;
// A readable entry has at least one kana (two bytes) and a "/" after it.
constexpr int kRomajiEntryLimit = kRomajiLineSize / 3 + 1;

struct RomajiEntry {
    SHORT spelling;  // offsets into the line of the two NUL-terminated texts
    SHORT reading;
    SHORT kana;      // the kana of the reading
};

struct RomajiLesson {
    char line[kRomajiLineSize];
    RomajiEntry entries[kRomajiEntryLimit];
    SHORT entryCount;
    SHORT kanaTotal;
};

// Splits the line of length bytes in place into its entries (blanks around each text dropped),
// leaving out those whose reading has a character no spelling types. A length past the limit is a
// line cut there: the entry at the cut goes too. Returns the entries kept.
int splitRomajiLesson(RomajiLesson& lesson, int length);
