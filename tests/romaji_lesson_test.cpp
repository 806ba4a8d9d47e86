// Splitting a romaji lesson's line into its entries: 表記 and よみ, blanks dropped, unreadable
// entries left out.
#include "drill/romaji_lesson.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Row {
    const char* name;
    const char* line;
    std::vector<std::pair<std::string, std::string>> entries;  // 表記, よみ
};

const Row kRows[] = {
    {"spelling and reading, or kana alone", "雨が降る:あめがふる/切手:きって/コーヒー",
     {{"雨が降る", "あめがふる"}, {"切手", "きって"}, {"コーヒー", "コーヒー"}}},
    {"blanks around the texts", " 切手 : きって /\tコーヒー\t", {{"切手", "きって"}, {"コーヒー", "コーヒー"}}},
    {"empty entries", "//きって//", {{"きって", "きって"}}},
    {"empty spelling shows the kana", ":きって", {{"きって", "きって"}}},
    {"a reading no spelling types is left out", "abc:abc/本:ﾎﾝ/漢字/きって/本:", {{"きって", "きって"}}},
    {"a second colon is part of the reading", "a:b:きって/え", {{"え", "え"}}},
    {"nothing readable", "漢字/ /:", {}},
};

TEST(RomajiLessonSplit, Entries) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        static RomajiLesson lesson;
        std::strcpy(lesson.line, row.line);
        ASSERT_EQ(splitRomajiLesson(lesson, int(std::strlen(row.line))), int(row.entries.size()));
        for (size_t i = 0; i < row.entries.size(); ++i) {
            const RomajiEntry& entry = lesson.entries[i];
            EXPECT_EQ(std::string(lesson.line + entry.spelling), row.entries[i].first) << i;
            EXPECT_EQ(std::string(lesson.line + entry.reading), row.entries[i].second) << i;
        }
    }
}

}  // namespace
