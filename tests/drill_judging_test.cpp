// Judging keystrokes on the drill screen: which key-downs count, right and wrong keys, the miss
// highlight, split times, and the timer's skip and time-attack end across a wrap of the tick count.
#include "program_fixture.h"

#include "app/screen_mode.h"
#include "drill/drill_state.h"
#include "drill/finish.h"

#include <cstring>

namespace {

struct JudgingCase {
    const char* name;
    const char* target;  // nullptr: the A-Z drill
    void (*keys)();
    SHORT keysTyped;
    SHORT misses;
    SHORT position;
};

void pressAndRelease(int vk, const char* character, headless::KeyOptions options) {
    headless::keyDown(vk, character, options);
    headless::pump();
    headless::keyUp(vk);
    headless::pump();
}

const JudgingCase kJudgingCases[] = {
    {"SmallLetterForCapital", nullptr, [] { headless::typeChar('a'); }, 1, 0, 1},
    {"CapitalLetter", nullptr, [] { headless::typeChar('A'); }, 1, 0, 1},
    {"DigitForExclamationMark", "!x", [] { headless::typeChar('1'); }, 1, 0, 1},
    {"WrongKeyBeforeFirstRightIsNotKept", nullptr, [] { ProgramTest::typeText("sa"); }, 1, 0, 1},
    {"WrongKeyAfterFirstRightCounts", nullptr, [] { ProgramTest::typeText("ax"); }, 1, 1, 1},
    {"ReleasedBeforeItsKeyDownIsHandledIsRight", nullptr,
     [] {
         headless::keyDown('A', "a");
         headless::keyUp('A');
         headless::pump();
     },
     1, 0, 1},
    {"PostedKeyDownIsRefused", nullptr,
     [] {
         // Held on the keyboard, and with the scan code a real A has, but posted by someone.
         headless::setKeyDown('A', true);
         PostMessageA(app.mainWindow, WM_KEYDOWN, 'A', 0x001E0001);
         PostMessageA(app.mainWindow, WM_CHAR, 'a', 0x001E0001);
         headless::pump();
     },
     0, 0, 0},
    {"ZeroScanCodeIsRefused", nullptr, [] { pressAndRelease('A', "a", {.scanCode = 0}); }, 0, 0, 0},
    {"SentFromAnotherThreadIsRefused", nullptr,
     [] {
         headless::setInSendMessage(true);
         headless::typeChar('a');
         headless::setInSendMessage(false);
     },
     0, 0, 0},
    {"HeldKeyIsJudgedOnce", nullptr,
     [] {
         headless::typeChar('a');
         headless::keyDown('X', "x");
         headless::keyDown('X', "x", {.repeat = true});
         headless::keyDown('X', "x", {.repeat = true});
         headless::keyUp('X');
         headless::pump();
     },
     1, 1, 1},
    {"KeysOffTheDrawnKeyboardAreIgnored", nullptr,
     [] {
         headless::typeChar(' ');
         pressAndRelease(VK_RETURN, "\r", {});
     },
     0, 0, 0},
};

void PrintTo(const JudgingCase& row, std::ostream* out) { *out << row.name; }

class Judging : public ProgramTest, public ::testing::WithParamInterface<JudgingCase> {};

TEST_P(Judging, CountsRightAndWrongKeys) {
    const JudgingCase& row = GetParam();
    start();
    if (row.target) {
        std::strcpy(drill.target, row.target);
        drill.mode = Lesson;
        resetDrill();
    }
    row.keys();
    EXPECT_EQ(drill.keysTyped, row.keysTyped);
    EXPECT_EQ(drill.misses, row.misses);
    EXPECT_EQ(drill.position, row.position);
}

INSTANTIATE_TEST_SUITE_P(Keystrokes, Judging, ::testing::ValuesIn(kJudgingCases),
                         [](const auto& info) { return std::string(info.param.name); });

class MissHighlight : public ProgramTest {
protected:
    static POINT stripPoint() { return POINT{5, layout.keyboardTop / 2}; }
    bool highlightShown() {
        POINT a = keyFaceCentre('a');
        POINT strip = stripPoint();
        return windowPixel(a.x, a.y) == slotColour(Target) && windowPixel(strip.x, strip.y) == slotColour(PushKey);
    }
    bool highlightGone() {
        POINT a = keyFaceCentre('a');
        POINT strip = stripPoint();
        return windowPixel(a.x, a.y) == slotColour(Pos1) && windowPixel(strip.x, strip.y) == app.windowColour;
    }
};

TEST_F(MissHighlight, TwoWrongKeysStayUntilTwoKeyUps) {
    start();
    headless::keyDown('S', "s");
    headless::pump();
    headless::keyDown('D', "d");
    headless::pump();
    EXPECT_EQ(drill.pendingFlashes, 2);
    EXPECT_EQ(drill.misses, 2);
    EXPECT_TRUE(highlightShown());

    headless::keyUp('S');
    headless::pump();
    EXPECT_EQ(drill.pendingFlashes, 1);
    EXPECT_TRUE(highlightShown());

    headless::keyUp('D');
    headless::pump();
    EXPECT_EQ(drill.pendingFlashes, 0);
    EXPECT_TRUE(highlightGone());
}

TEST_F(MissHighlight, RightKeyEndsTheCountOfKeyUps) {
    start();
    headless::keyDown('S', "s");
    headless::pump();
    headless::keyUp('S');
    headless::pump();
    headless::keyDown('D', "d");
    headless::pump();
    headless::typeChar('a');
    EXPECT_EQ(drill.pendingFlashes, 0);
    EXPECT_EQ(drill.targetAreaBrush, app.backgroundBrush);
}

TEST_F(MissHighlight, ActivationTakesItDownAndKeyUpsStillCount) {
    start();
    headless::keyDown('S', "s");
    headless::pump();
    ASSERT_TRUE(highlightShown());

    SendMessageA(app.mainWindow, WM_ACTIVATE, WA_INACTIVE, 0);
    headless::pump();
    EXPECT_TRUE(highlightGone());
    POINT s = keyFaceCentre('s');
    EXPECT_EQ(windowPixel(s.x, s.y), slotColour(Pos2));
    EXPECT_EQ(drill.pendingFlashes, 1);

    headless::keyUp('S');
    headless::pump();
    EXPECT_EQ(drill.pendingFlashes, 0);
}

class DrillTiming : public ProgramTest {};

// Each right key of the A-Z drill records the time stamp of its character message; wrong keys record
// nothing.
TEST_F(DrillTiming, SplitTimesAreMessageTimes) {
    start();
    DWORD typedAt[3];
    typedAt[0] = headless::now();
    headless::typeChar('a');
    headless::advance(150);
    headless::typeChar('x');
    headless::advance(20);
    typedAt[1] = headless::now();
    headless::typeChar('b');
    headless::advance(333);
    typedAt[2] = headless::now();
    headless::typeChar('c');
    EXPECT_EQ(drill.startTime, typedAt[0]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(drill.splitTimes[i], typedAt[i]) << "key " << i;
    EXPECT_EQ(drill.keysTyped, 3);
}

// A letter skipped by the per-key limit keeps the time it was skipped at its own index, and the letters
// after it keep theirs, so the run always holds 26 times of its own.
TEST_F(DrillTiming, SkippedLetterKeepsItsSkipTime) {
    start();
    drill.keyLimitOn = 1;
    drill.keyLimit = 250;
    drill.timerState = Armed;
    for (DWORD& split : drill.splitTimes) split = 7;  // an earlier run's times
    headless::typeChar('a');
    headless::advance(300);
    headless::pump();
    ASSERT_EQ(drill.skips, 1);
    DWORD skippedAt = headless::now();
    headless::advance(40);
    DWORD typedAt = headless::now();
    headless::typeChar('c');
    EXPECT_EQ(drill.splitTimes[1], skippedAt);
    EXPECT_EQ(drill.splitTimes[2], typedAt);
    EXPECT_EQ(drill.splitTimes[3], 7u);
}

// A per-key limit of 500 ms whose deadline lies past a wrap of the 32-bit tick count.
TEST_F(DrillTiming, PerKeySkipAcrossTickCountWrap) {
    start();
    drill.keyLimitOn = 1;
    drill.keyLimit = 500;
    drill.timerState = Armed;
    headless::setTime(0xFFFFFF00u);
    headless::typeChar('a');
    ASSERT_EQ(drill.timerState, Running);
    for (int tick = 1; tick <= 5; ++tick) {
        headless::advance(100);
        headless::pump();
        EXPECT_EQ(drill.skips, 0) << "after " << tick * 100 << " ms";
    }
    headless::advance(100);
    headless::pump();
    EXPECT_EQ(drill.skips, 1);
    EXPECT_EQ(drill.position, 2);
    EXPECT_EQ(drill.keysTyped, 1);
    EXPECT_EQ(drill.expectedVk, 'C');
}

// A one-second time attack started just before the tick count wraps: the bar counts down across the
// wrap and the drill ends at the first tick after the second has passed.
TEST_F(DrillTiming, TimeAttackEndsAcrossTickCountWrap) {
    start();
    drill.mode = TimeAttack;
    drill.attackTotal = 1000;
    drill.timerState = Armed;
    drill.target[0] = 'A';
    resetDrill();
    headless::setTime(0xFFFFFE00u);
    headless::typeChar('a');
    for (int tick = 1; tick <= 10; ++tick) {
        headless::advance(100);
        headless::pump();
        ASSERT_EQ(screen.mode, Drill) << "after " << tick * 100 << " ms";
        if (tick == 5) {
            // Half the time left: the bar covers half of the 640 pixels.
            EXPECT_EQ(windowPixel(319, 0), slotColour(Target));
            EXPECT_EQ(windowPixel(320, 0), app.windowColour);
        }
    }
    headless::advance(100);
    headless::pump();
    EXPECT_NE(screen.mode, Drill);
    EXPECT_EQ(drill.timerState, Armed);
}

// The cues follow the judging; the last character of a text finishes the drill without the Hit cue.
TEST_F(DrillTiming, HitAndMissCues) {
    writeSettings("[Wave]\nHit=hit.wav\nMiss=miss.wav\nWAVEON=1\n");
    start();
    std::strcpy(drill.target, "ab");
    drill.mode = Lesson;
    resetDrill();
    headless::clearLogs();
    typeText("axb");
    headless::pump();
    std::vector<std::string> played;
    for (const headless::SoundCall& call : headless::sounds()) {
        if (call.path == "hit.wav" || call.path == "miss.wav") played.push_back(call.path);
        EXPECT_EQ(call.flags, DWORD(SND_FILENAME | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT));
    }
    EXPECT_EQ(played, (std::vector<std::string>{"hit.wav", "miss.wav"}));
}

// Lesson characters that no drawn key gives are skipped the moment they are in hand, so every lesson
// can be typed to its end; the result counts them among the characters put before the typist.
struct UntypeableCase {
    const char* name;
    const char* lesson;
    const char* typed;
    const char* resultStart;
};

const UntypeableCase kUntypeableCases[] = {
    {"BlankBetween", "a b", "ab", "3文字中2文字 "},
    {"LeadingBlanks", "  ab", "ab", "4文字中2文字 "},
    {"TrailingTab", "ab\t", "ab", "3文字中2文字 "},
    // ア is 83 41: its second byte is no A to be typed.
    {"FullWidthCharacterIsOneSkip", "aア b", "ab", "4文字中2文字 "},
    {"BytesNoLayoutGives", "a\x80\xA0\xFD\xFE\xFF" "b", "ab", "7文字中2文字 "},
};

void PrintTo(const UntypeableCase& row, std::ostream* out) { *out << row.name; }

class Untypeable : public ProgramTest, public ::testing::WithParamInterface<UntypeableCase> {};

TEST_P(Untypeable, LessonIsTypedToItsEnd) {
    const UntypeableCase& row = GetParam();
    start();
    std::strcpy(drill.target, row.lesson);
    drill.mode = Lesson;
    resetDrill();
    typeText(row.typed);
    ASSERT_EQ(screen.mode, Result);
    EXPECT_EQ(std::string(finish.resultLine).rfind(row.resultStart, 0), 0u) << finish.resultLine;
}

INSTANTIATE_TEST_SUITE_P(Lessons, Untypeable, ::testing::ValuesIn(kUntypeableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Skipped as the per-key limit skips: the skip cue after the hit of the key that led there, and a
// character the limit skips onto goes too, in the same tick.
TEST_F(DrillTiming, UntypeableCharacterSkipsLikeTheTimeLimit) {
    writeSettings("[Wave]\nHit=hit.wav\nMiss=miss.wav\nWAVEON=1\n");
    start();
    std::strcpy(drill.target, "a bc d");
    drill.mode = Lesson;
    drill.keyLimitOn = 1;
    drill.keyLimit = 500;
    drill.timerState = Armed;
    resetDrill();
    headless::clearLogs();
    typeText("a");
    EXPECT_EQ(drill.position, 2);
    EXPECT_EQ(drill.skips, 1);
    EXPECT_EQ(drill.expectedVk, 'B');
    ASSERT_GE(headless::sounds().size(), 2u);
    EXPECT_EQ(headless::sounds()[0].path, "hit.wav");
    EXPECT_EQ(headless::sounds()[1].path, "miss.wav");

    typeText("b");
    headless::advance(600);
    headless::pump();  // c is skipped by the limit, and the blank after it at once
    EXPECT_EQ(drill.position, 5);
    EXPECT_EQ(drill.skips, 3);
    EXPECT_EQ(drill.expectedVk, 'D');
    typeText("d");
    EXPECT_EQ(screen.mode, Result);
}

// A text with nothing to type stays as it is.
TEST_F(DrillTiming, TextWithoutTypeableCharactersStaysPut) {
    start();
    std::strcpy(drill.target, "  ");
    drill.mode = Lesson;
    resetDrill();
    EXPECT_EQ(drill.position, 0);
    EXPECT_EQ(drill.skips, 0);
    typeText("a");
    EXPECT_EQ(screen.mode, Drill);
    EXPECT_EQ(drill.keysTyped, 0);
}

}  // namespace
