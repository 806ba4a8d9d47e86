// The weak-key drill 苦手キー練習: 100 capitals, or kana when a kana lesson was the drill before it,
// judged and ranked as a lesson and written to the history as WK.
#include "finish_run.h"
#include "screen_commands.h"

#include "display/keyboard_view.h"
#include "drill/commands.h"
#include "progress/history_file.h"
#include "progress/weak_key_drill.h"
#include "progress/weak_key_text.h"
#include "records/record_file.h"

#include <cstring>

namespace {

bool isCapital(char ch) { return ch >= 'A' && ch <= 'Z'; }
bool isKana(char ch) {
    for (const char* row : keyboardKana)
        if (std::strchr(row, ch)) return true;
    return false;
}

struct Before {
    const char* name;
    std::vector<WORD> commands;  // chosen before the weak-key drill
    bool kana;
};

const Before kBefores[] = {
    {"AtStart", {}, false},
    {"AfterAnAlphanumericLesson", {IDM_ALPH1}, false},
    {"AfterAKanaLesson", {IDM_KANA3}, true},
    {"AgainAfterAKanaLesson", {IDM_KANA3, IDM_WEAK_KEY_DRILL}, true},
    {"AfterAtoZFollowingAKanaLesson", {IDM_KANA3, IDM_ATOZ}, false},
    {"AfterARomajiLesson", {IDM_ROMA1}, false},  // romaji is typed with the letter keys
    {"AfterARomajiLessonFollowingAKanaLesson", {IDM_KANA3, IDM_ROMA1}, false},
};

void PrintTo(const Before& row, std::ostream* out) { *out << row.name; }

class WeakKeyDrillKeys : public ProgramTest, public ::testing::WithParamInterface<Before> {};

TEST_P(WeakKeyDrillKeys, CapitalsOrKana) {
    writeSettings("[Tavi]\r\nALPH1=abc\r\nKANA3=ｱｲｳ\r\nROMA1=かさ\r\n");
    start();
    for (WORD command : GetParam().commands) chooseCommand(command);
    chooseCommand(IDM_WEAK_KEY_DRILL);
    const std::string text = drill.target;
    ASSERT_EQ(text.size(), size_t(kWeakKeyTextLength));
    for (char ch : text) EXPECT_TRUE(GetParam().kana ? isKana(ch) : isCapital(ch)) << text;
    EXPECT_EQ(drill.mode, Lesson);
    EXPECT_EQ(drill.position, 0);
    EXPECT_FALSE(menuChecked(IDM_ATOZ));
    EXPECT_STREQ(counter.text, "0/100");
}

INSTANTIATE_TEST_SUITE_P(Drills, WeakKeyDrillKeys, ::testing::ValuesIn(kBefores),
                         [](const auto& info) { return std::string(info.param.name); });

using WeakKeyDrillFinish = ProgramTest;

// Finished, it enters the other table under the caption with ソ, and the history as WK.
TEST_F(WeakKeyDrillFinish, RankedAsALessonAndWrittenAsWK) {
    start();
    chooseCommand(IDM_WEAK_KEY_DRILL);
    answerName("WEAK");
    typeTimed(std::string(drill.target), 100);
    ASSERT_EQ(screen.mode, Result);
    ASSERT_EQ(headless::dialogs().size(), 1u);
    EXPECT_EQ(headless::dialogs()[0].caption, "歴代のソレとして認定");
    EXPECT_STREQ(hallOfFame.other[0].name, "WEAK");
    EXPECT_EQ(hallOfFame.other[0].keyCount, kWeakKeyTextLength);
    EXPECT_EQ(hallOfFame.atoz[0].name[0], 0);
    const std::string history = fileContents("TAVI.HIS");
    EXPECT_EQ(history.substr(19, 8), "\tWK\t100\t") << history;

    // Enter on the result screen: the same text is ready again.
    const std::string text = drill.target;
    pressKey(VK_RETURN);
    EXPECT_EQ(screen.mode, Drill);
    EXPECT_EQ(std::string(drill.target), text);
}

}  // namespace
