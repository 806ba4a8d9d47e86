// The romaji drills ローマ字 STEP 1 to 6: Japanese words from the settings file, each typed in
// romaji by its reading, in any spelling the judge takes.
#pragma once

#include "drill/romaji_lesson.h"
#include "platform/win32.h"

// The drills' places among the lessons (drill.lesson), after the weak-key drill.
constexpr BYTE kFirstRomajiLesson = 13;
constexpr int kRomajiSteps = 6;
// Letters typed for one entry: at most two a byte of its reading (xtsu for っ).
constexpr int kRomajiLettersSize = 2 * kRomajiLineSize;

struct RomajiDrill {
    RomajiLesson lesson;
    SHORT entry;             // the entry in hand
    SHORT readingStart;      // bytes of its reading the time limit has passed
    SHORT kanaBefore;        // kana of the lesson before the reading in hand, typed or skipped
    SHORT kanaDone;          // kana of the reading in hand that the letters have finished
    BYTE complete;           // the letters spell the reading in hand to its end
    DWORD entrySerial;       // counts the entries put in hand, so the strip knows a new one
    SHORT letterCount;       // the letters typed for the entry, as the guide shows them
    SHORT lettersStart;      // the first of them judged against the reading in hand
    char letters[kRomajiLettersSize];
};
extern RomajiDrill romaji;

enum RomajiLoad : BYTE { RomajiLoaded, RomajiUnset, RomajiUnreadable };
// Reads ROMAstep+1 afresh from the settings file.
RomajiLoad readRomajiLesson(int step);

// The first entry with nothing typed: from resetDrill, which gets the kana count and expected key.
void resetRomajiDrill();
// A character struck: true when it continues a spelling of the reading in hand, and is then typed.
bool romajiTakes(char ch);
// The per-key time limit passes the kana in hand.
void romajiSkipKana();
// After a right letter or a skip: the next entry once the one in hand is spelt out. False when the
// lesson is done.
bool romajiNextEntry();
// The virtual key of the guide's next letter.
BYTE romajiExpectedVk();
// Kana of the lesson typed or skipped so far.
int romajiKanaPassed();

const char* romajiSpelling();  // 表記 of the entry in hand
const char* romajiReading();   // its よみ, whole
// The rest of the spelling the guide shows after the letters typed; returns its length.
int romajiEntryGuide(char* rest, int size);
