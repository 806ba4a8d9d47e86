// Splitting a romaji lesson's line into its entries.
#include "drill/romaji_lesson.h"

#include "romaji/romaji.h"

namespace {

bool blank(char ch) { return ch == ' ' || ch == '\t'; }

// The text from begin to end without the blanks around it, ended with a NUL in place; returns its
// offset. A blank or a NUL is never the second byte of a Shift-JIS character, so a byte scan is safe.
int trimmed(char* line, int begin, int end) {
    while (begin < end && blank(line[begin])) ++begin;
    while (end > begin && blank(line[end - 1])) --end;
    line[end] = '\0';
    return begin;
}

}  // namespace

// "/" and ":" are below 0x40, so neither is ever the second byte of a double-byte character.
int splitRomajiLesson(RomajiLesson& lesson, int length) {
    char* line = lesson.line;
    if (length > kRomajiLineLimit) {
        length = kRomajiLineLimit + 1;
        while (length > 0 && line[length - 1] != '/') --length;  // the entry at the cut may be cut
    }
    lesson.entryCount = 0;
    lesson.kanaTotal = 0;
    for (int begin = 0; begin < length && lesson.entryCount < kRomajiEntryLimit;) {
        int end = begin, colon = -1;
        for (; end < length && line[end] != '/'; ++end)
            if (line[end] == ':' && colon < 0) colon = end;
        const int next = end + 1;
        RomajiEntry entry{};
        if (colon >= 0) {
            entry.spelling = SHORT(trimmed(line, begin, colon));
            entry.reading = SHORT(trimmed(line, colon + 1, end));
        } else {
            entry.spelling = entry.reading = SHORT(trimmed(line, begin, end));
        }
        const char* reading = line + entry.reading;
        if (reading[0] != '\0' && romajiReadable(reading)) {
            if (line[entry.spelling] == '\0') entry.spelling = entry.reading;  // ":よみ" shows its kana
            entry.kana = SHORT(romajiKanaCount(reading));
            lesson.kanaTotal = SHORT(lesson.kanaTotal + entry.kana);
            lesson.entries[lesson.entryCount++] = entry;
        }
        begin = next;
    }
    return lesson.entryCount;
}
