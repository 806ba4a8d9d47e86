// Finishing drills on the running program: the name dialog and its answers,
// where a run enters the tables, the result texts, the cues and the input method.
#include "finish_run.h"

#include "app/screen_mode.h"
#include "drill/commands.h"
#include "drill/finish.h"
#include "records/record_file.h"

#include <algorithm>

namespace {

class FinishTest : public ProgramTest {
protected:
    void startWithCues() {
        writeSettings("[Wave]\r\nFinish=finish.wav\r\nNaming=naming.wav\r\nWAVEON=1\r\n");
        start();
    }

    static int cuesPlayed(const std::string& path) {
        const auto& sounds = headless::sounds();
        return int(std::count_if(sounds.begin(), sounds.end(),
                                 [&](const headless::SoundCall& call) { return call.path == path; }));
    }

    static void openInputMethod() {
        HIMC context = ImmGetContext(app.mainWindow);
        ImmSetOpenStatus(context, TRUE);
        ImmReleaseContext(app.mainWindow, context);
        ASSERT_TRUE(headless::inputMethodOpen(app.mainWindow));
    }

    static void pressEnter() {
        headless::keyDown(VK_RETURN, "\r");
        headless::pump();
        headless::keyUp(VK_RETURN);
        headless::pump();
    }

    static bool graphItemGreyed() {
        return GetMenuState(GetMenu(app.mainWindow), IDM_GRAPH, MF_BYCOMMAND) & MF_GRAYED;
    }

    static bool textDrawn(const std::string& part) {
        for (const headless::TextCall& call : headless::texts())
            if (call.text.find(part) != std::string::npos) return true;
        return false;
    }
};

HallOfFameEntry storedEntry(const char* name, DWORD ms) {
    HallOfFameEntry entry{};
    std::strcpy(entry.name, name);
    entry.keyCount = 26;
    entry.timeMs = ms;
    entry.checkValue = entryCheck(entry);
    return entry;
}

TEST_F(FinishTest, OfferedPlaceAndTheDialogAnswers) {
    startWithCues();
    struct Case {
        const char* name;
        headless::DialogAnswer answer;
        bool entered;
    };
    const Case cases[] = {
        {"Esc or the close box", {"ABC", IDCANCEL}, false},
        {"OK with an empty name", {"", IDOK}, false},
        {"OK with a name", {"ABC", IDOK}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::clearLogs();
        openInputMethod();
        headless::scriptDialog(c.answer);
        typeTimed(kAlphabetText, 100);

        ASSERT_EQ(headless::dialogs().size(), 1u);
        const headless::DialogCall& dialog = headless::dialogs()[0];
        EXPECT_EQ(dialog.templateId, 103);
        EXPECT_EQ(dialog.owner, app.mainWindow);
        EXPECT_EQ(dialog.caption, "歴代のアレとして認定");
        EXPECT_EQ(dialog.editLimit, 31);
        RECT parent;
        GetWindowRect(app.mainWindow, &parent);
        const RECT& own = dialog.windowRect;
        EXPECT_EQ(own.left, parent.left + ((parent.right - parent.left) - (own.right - own.left)) / 2);
        EXPECT_EQ(own.top, parent.top + ((parent.bottom - parent.top) - (own.bottom - own.top)) / 2);

        EXPECT_EQ(cuesPlayed("naming.wav"), 1);
        EXPECT_EQ(cuesPlayed("finish.wav"), 0);
        EXPECT_FALSE(headless::inputMethodOpen(app.mainWindow));
        EXPECT_EQ(screen.mode, Result);
        EXPECT_EQ(bool(hallOfFame.atoz[0].name[0]), c.entered);
        EXPECT_EQ(bool(app.recordsChanged), c.entered);
        pressEnter();
    }
    const HallOfFameEntry& entry = hallOfFame.atoz[0];
    EXPECT_STREQ(entry.name, "ABC");
    EXPECT_EQ(entry.keyCount, 26);
    EXPECT_EQ(DWORD(entry.timeMs), 2500u);
    EXPECT_EQ(entry.missCount, 0);
    EXPECT_EQ(entry.checkValue, entryCheck(entry));
    for (int j = 0; j < 25; ++j) EXPECT_EQ(splitRows[0][j], DWORD(100 * (j + 1))) << j;
    EXPECT_EQ(splitRows[0][25], 0u);
    EXPECT_EQ(finish.lastRun[0], 0u);
    EXPECT_EQ(finish.lastRun[25], 2500u);
    EXPECT_TRUE(app.graphAvailable);
    EXPECT_FALSE(graphItemGreyed());
}

// A typist still typing when the last key finishes the drill: what is queued behind that key never
// reaches the name dialog nor, after it, the result screen (whose Enter would leave it).
TEST_F(FinishTest, KeysQueuedBeforeTheNameDialogAreDropped) {
    start();
    answerName("ABC");
    typeTimed(kAlphabetText.substr(0, 25), 100);
    headless::advance(100);
    headless::keyDown('Z', "z");
    headless::keyUp('Z');
    for (char ch : std::string_view("xy")) {
        headless::keyDown(LOBYTE(VkKeyScanA(ch)), std::string(1, ch).c_str());
        headless::keyUp(LOBYTE(VkKeyScanA(ch)));
    }
    headless::keyDown(VK_RETURN, "\r");
    headless::keyUp(VK_RETURN);
    headless::pump();

    ASSERT_EQ(headless::dialogs().size(), 1u);
    EXPECT_STREQ(hallOfFame.atoz[0].name, "ABC");
    EXPECT_EQ(screen.mode, Result);
    MSG left;
    EXPECT_FALSE(PeekMessageA(&left, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
    pressEnter();  // keys struck once the result screen shows are its own
    EXPECT_EQ(screen.mode, Drill);
}

TEST_F(FinishTest, PlacesAtTheEndAndAtTheTop) {
    startWithCues();
    const DWORD times[kTableSize] = {4000, 5000, 6000, 8000, 12000};
    for (int i = 0; i < kTableSize; ++i) {
        hallOfFame.atoz[i] = storedEntry("old", times[i]);
        hallOfFame.atoz[i].name[3] = char('0' + i);
        for (int j = 0; j < 25; ++j) splitRows[i][j] = times[i];
    }
    const HallOfFame before = hallOfFame;

    // 10.5 s beats only the fifth entry: it is replaced and nothing moves.
    answerName("fifth");
    typeTimed(kAlphabetText, 420);
    EXPECT_EQ(memcmp(hallOfFame.atoz, before.atoz, 4 * sizeof(HallOfFameEntry)), 0);
    EXPECT_STREQ(hallOfFame.atoz[4].name, "fifth");
    EXPECT_EQ(DWORD(hallOfFame.atoz[4].timeMs), 10500u);
    EXPECT_EQ(splitRows[3][24], 8000u);
    EXPECT_EQ(splitRows[4][24], 10500u);
    pressEnter();

    // 3 s beats them all: the four best move down with their rows, the fifth is lost.
    answerName("first");
    typeTimed(kAlphabetText, 120);
    EXPECT_STREQ(hallOfFame.atoz[0].name, "first");
    EXPECT_EQ(memcmp(&hallOfFame.atoz[1], before.atoz, 4 * sizeof(HallOfFameEntry)), 0);
    EXPECT_EQ(splitRows[0][0], 120u);  // B, one step after A
    EXPECT_EQ(splitRows[0][24], 3000u);
    for (int i = 1; i < kTableSize; ++i) EXPECT_EQ(splitRows[i][24], times[i - 1]) << i;
    pressEnter();

    // 15 s earns nothing: no dialog, and the Finish cue plays.
    headless::clearLogs();
    typeTimed(kAlphabetText, 600);
    EXPECT_TRUE(headless::dialogs().empty());
    EXPECT_EQ(cuesPlayed("finish.wav"), 1);
    EXPECT_EQ(cuesPlayed("naming.wav"), 0);
    EXPECT_STREQ(hallOfFame.atoz[0].name, "first");
    EXPECT_EQ(screen.mode, Result);
}

TEST_F(FinishTest, MissesStayInTheEntryWhenCountingIsOff) {
    start();
    ASSERT_EQ(settings.countMisses, 0u);
    answerName("m");
    typeTimed("A1BCDEFGHIJKLMNOPQRSTUVWXYZ", 100);  // the 1 is wrong where B is due
    EXPECT_EQ(hallOfFame.atoz[0].missCount, 1);
    EXPECT_EQ(DWORD(hallOfFame.atoz[0].timeMs), 2600u);
    EXPECT_EQ(drill.misses, 0);
    EXPECT_STREQ(finish.resultLine, "26文字 約2.600秒 でした! (秒間 約10.000キー)");
    EXPECT_FALSE(textDrawn("間違えました"));
}

TEST_F(FinishTest, SkippedCharactersAndAccuracyInTheResultTexts) {
    start();
    headless::scriptDialog({"1", IDOK});
    choose(IDM_KEY_LIMIT);  // a one-second limit per key
    choose(IDM_MISS_COUNT);
    useLesson("abcdefghijklmnopqrstuvwxyz");
    answerName("s");
    headless::typeChar('a');
    for (int skip = 0; skip < 6; ++skip) {  // b to g are skipped
        headless::advance(1100);
        headless::pump();
    }
    ASSERT_EQ(drill.skips, 6);
    headless::advance(100);
    headless::typeChar('1');  // one wrong key
    headless::advance(380);
    typeTimed("hijklmnopqrstuvwxyz", 190);  // z comes 10.5 s after a

    EXPECT_STREQ(finish.resultLine, "26文字中20文字 約10.500秒 でした! (秒間 約1.904キー)");
    EXPECT_STREQ(finish.missLine, "1文字間違えました(正答率95.23%)");
    EXPECT_EQ(drill.misses, 1);
    EXPECT_TRUE(textDrawn(finish.missLine));
    EXPECT_EQ(hallOfFame.other[0].keyCount, 20);
    EXPECT_EQ(DWORD(hallOfFame.other[0].timeMs), 10500u);
    EXPECT_EQ(hallOfFame.other[0].missCount, 1);
}

TEST_F(FinishTest, TimeAttackUsesTheOtherTable) {
    start();
    headless::scriptDialog({"1", IDOK});
    choose(IDM_TIME_ATTACK);
    ASSERT_EQ(drill.mode, TimeAttack);
    for (int key = 0; key < 5; ++key) {
        if (key) headless::advance(100);
        headless::typeChar(drill.target[0]);
    }
    ASSERT_EQ(drill.keysTyped, 5);
    headless::clearLogs();
    answerName("TA");
    headless::advance(1000);
    headless::pump();

    ASSERT_EQ(headless::dialogs().size(), 1u);
    EXPECT_EQ(headless::dialogs()[0].caption, "歴代のソレとして認定");
    EXPECT_STREQ(hallOfFame.other[0].name, "TA");
    EXPECT_EQ(hallOfFame.other[0].keyCount, 5);
    EXPECT_EQ(hallOfFame.atoz[0].name[0], 0);
    EXPECT_FALSE(rowPresent(0));
    EXPECT_EQ(screen.mode, Result);
}

TEST_F(FinishTest, OneKeyLessonEndsInTheMessageThatStartedIt) {
    start();
    useLesson("a");
    answerName("one");
    headless::typeChar('a');
    EXPECT_EQ(finish.currentRank, &rankTable[kRankCount - 1]);
    EXPECT_STREQ(finish.resultLine, "1文字 約0.000秒 でした! (秒間 約0.000キー)");
    EXPECT_STREQ(hallOfFame.other[0].name, "one");
}

// Counts past 16 bits never wrap: the texts and the history show them whole, and the entry's
// 16-bit fields hold their largest value. The time is the longest a 32-bit count holds.
TEST_F(FinishTest, LargestFiguresComeOutWhole) {
    start();
    useLesson("ab");
    settings.countMisses = MF_CHECKED;
    answerName("LONG");
    drill.position = 1;
    drill.expectedVk = LOBYTE(VkKeyScanA('b'));
    drill.keysTyped = 65535;
    drill.skips = 65535;
    drill.misses = 65536;
    drill.startTime = headless::now() + 1;
    headless::typeChar('b');
    EXPECT_STREQ(finish.resultLine, "131071文字中65536文字 約4294967.295秒 でした! (秒間 約0.015キー)");
    EXPECT_STREQ(finish.missLine, "65536文字間違えました(正答率50.00%)");
    ASSERT_STREQ(hallOfFame.other[0].name, "LONG");
    EXPECT_EQ(hallOfFame.other[0].keyCount, 0xFFFF);
    EXPECT_EQ(hallOfFame.other[0].missCount, 0xFFFF);
    EXPECT_EQ(hallOfFame.other[0].checkValue, entryCheck(hallOfFame.other[0]));
    std::ifstream history(directory() / "TAVI.HIS", std::ios::binary);
    std::string line;
    std::getline(history, line);
    EXPECT_EQ(line, "2026-12-20T14:05:09\tA1\t65536\t65535\t65536\t4294967295\t15\r");
}

}  // namespace
