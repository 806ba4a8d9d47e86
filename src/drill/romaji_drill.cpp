// The romaji drill: its lesson, the entry in hand and the letters typed for it.
#include "drill/romaji_drill.h"

#include "app/application.h"
#include "app/settings_file.h"
#include "drill/drill_state.h"
#include "romaji/romaji.h"

#include <algorithm>
#include <cstring>
#include <string_view>

RomajiDrill romaji;

namespace {

const RomajiEntry& entryInHand() { return romaji.lesson.entries[romaji.entry]; }
// What the judge sees: the reading from where the time limit left it, and the letters typed since.
const char* readingInHand() { return romaji.lesson.line + entryInHand().reading + romaji.readingStart; }
const char* typedInHand() { return romaji.letters + romaji.lettersStart; }
int typedLength() { return romaji.letterCount - romaji.lettersStart; }

void startEntry() {
    romaji.readingStart = 0;
    romaji.kanaDone = 0;
    romaji.complete = 0;
    romaji.letterCount = 0;
    romaji.lettersStart = 0;
    romaji.entrySerial += 1;
}

// Letters, the long mark and the two stops, as WM_CHAR gives them; capitals become small letters.
char letterOf(char ch) {
    if (ch >= 'A' && ch <= 'Z') return char(ch - 'A' + 'a');
    if ((ch >= 'a' && ch <= 'z') || ch == '-' || ch == ',' || ch == '.' || ch == '\'') return ch;
    return '\0';
}

}  // namespace

// The whole value is looked at, so a line longer than the limit is known to be cut.
RomajiLoad readRomajiLesson(int step) {
    char key[8];
    wsprintfA(key, "ROMA%d", step + 1);
    const SettingsFile file(app.settingsPath);  // the value lives as long as it
    std::string_view value;
    if (!file.find("Tavi", key, value) || value.empty()) return RomajiUnset;
    RomajiLesson& lesson = romaji.lesson;
    const size_t length = std::min(value.size(), size_t(kRomajiLineLimit + 1));
    std::memcpy(lesson.line, value.data(), length);
    lesson.line[length] = '\0';
    return splitRomajiLesson(lesson, int(length)) > 0 ? RomajiLoaded : RomajiUnreadable;
}

void resetRomajiDrill() {
    romaji.entry = 0;
    romaji.kanaBefore = 0;
    startEntry();
}

bool romajiTakes(char ch) {
    const char letter = letterOf(ch);
    if (letter == '\0' || romaji.letterCount >= kRomajiLettersSize - 1) return false;
    romaji.letters[romaji.letterCount] = letter;
    const RomajiProgress progress = romajiJudge(readingInHand(), typedInHand(), typedLength() + 1);
    if (!progress.accepted) return false;
    romaji.letterCount += 1;
    romaji.kanaDone = SHORT(progress.kanaDone);
    romaji.complete = progress.complete;
    return true;
}

// The letters of a kana left half typed go; those of the kana before it stay in the guide. Each
// character of a readable reading is one kana of two bytes.
void romajiSkipKana() {
    const int kept = romajiLettersOfDoneKana(readingInHand(), typedInHand(), typedLength());
    const int passed = romaji.kanaDone + 1;
    romaji.letterCount = SHORT(romaji.lettersStart + kept);
    romaji.lettersStart = romaji.letterCount;
    romaji.readingStart = SHORT(romaji.readingStart + 2 * passed);
    romaji.kanaBefore = SHORT(romaji.kanaBefore + passed);
    romaji.kanaDone = 0;
    romaji.complete = readingInHand()[0] == '\0';
}

bool romajiNextEntry() {
    if (!romaji.complete) return true;
    romaji.kanaBefore = SHORT(romaji.kanaBefore + romaji.kanaDone);
    romaji.entry += 1;
    if (romaji.entry >= romaji.lesson.entryCount) {
        romaji.entry = 0;  // the finish resets the drill; until then the strip shows a valid entry
        return false;
    }
    startEntry();
    return true;
}

BYTE romajiExpectedVk() {
    char next[2];
    romajiGuideRest(readingInHand(), typedInHand(), typedLength(), next, sizeof next);
    return virtualKeyOf(next[0]);
}

int romajiKanaPassed() { return romaji.kanaBefore + romaji.kanaDone; }

const char* romajiSpelling() { return romaji.lesson.line + entryInHand().spelling; }
const char* romajiReading() { return romaji.lesson.line + entryInHand().reading; }

int romajiEntryGuide(char* rest, int size) {
    return romajiGuideRest(readingInHand(), typedInHand(), typedLength(), rest, size);
}
