// The full-window screens: Enter back to the drill, keystrokes kept from the
// drill, redrawing on resize, and the graph's selection under Up and Down.
#include "finish_run.h"

#include "app/screen_mode.h"
#include "drill/commands.h"
#include "drill/finish.h"
#include "records/record_file.h"

#include <cstring>
#include <vector>

namespace {

class ScreenTest : public ProgramTest {
protected:
    static void finishNamedRun() {
        answerName("ABC");
        typeTimed(kAlphabetText, 100);
        ASSERT_EQ(screen.mode, Result);
    }
    static void key(UINT message, int vk) {
        if (message == WM_KEYDOWN)
            headless::keyDown(vk, vk == VK_RETURN ? "\r" : nullptr);
        else
            headless::keyUp(vk);
        headless::pump();
    }
    static bool fontOfHeight(int height) {
        for (const emu::FontRequest& font : headless::fontsCreated())
            if (font.height == height) return true;
        return false;
    }
};

TEST_F(ScreenTest, EnterThatClosedTheNameDialogDoesNotLeaveTheResult) {
    start();
    finishNamedRun();
    EXPECT_EQ(emu::windowProc(app.mainWindow), &ScreenWindowProc);
    key(WM_KEYUP, VK_RETURN);  // the release of the Enter that closed the dialog
    EXPECT_EQ(screen.mode, Result);
    key(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(screen.mode, Result);  // the release leaves, not the press
    key(WM_KEYUP, VK_RETURN);
    EXPECT_EQ(screen.mode, Drill);
    EXPECT_EQ(emu::windowProc(app.mainWindow), &DrillWindowProc);
    EXPECT_EQ(drill.position, 0);
    EXPECT_EQ(drill.target[0], 'A');  // the same drill, ready again
}

TEST_F(ScreenTest, CharactersOnAScreenAreNotJudged) {
    writeSettings("[Wave]\r\nMiss=miss.wav\r\nHit=hit.wav\r\nWAVEON=1\r\n");
    start();
    for (WORD command : {WORD(0), WORD(IDM_VERSION)}) {
        SCOPED_TRACE(command ? "version screen" : "result screen");
        if (command)
            choose(command);
        else
            finishNamedRun();
        const SHORT misses = drill.misses;
        const POINT face = keyFaceCentre('a');
        const COLORREF before = windowPixel(face.x, face.y);
        headless::clearLogs();
        headless::keyDown('A', "a");
        headless::pump();
        EXPECT_EQ(windowPixel(face.x, face.y), before) << "no key is filled";
        headless::keyUp('A');
        typeText("bq1");
        EXPECT_EQ(drill.keysTyped, 0);
        EXPECT_EQ(drill.position, 0);
        EXPECT_EQ(drill.misses, misses);
        EXPECT_TRUE(headless::sounds().empty());
        key(WM_KEYDOWN, VK_RETURN);
        key(WM_KEYUP, VK_RETURN);
        EXPECT_EQ(screen.mode, Drill);
    }
}

TEST_F(ScreenTest, ResizeRedrawsTheResultAndTheTargetFontWaitsForTheDrill) {
    start();
    finishNamedRun();
    const char* title = finish.currentRank->title;
    headless::clearLogs();
    emu::clientResized(app.mainWindow, 800, 600, SIZE_RESTORED);
    headless::pump();
    // 600 high: the strip is 300 high and the target font would be 300 - 16.
    EXPECT_EQ(screen.mode, Result);
    ASSERT_FALSE(headless::fontsCreated().empty());
    EXPECT_EQ(headless::fontsCreated()[0].height, 300);
    EXPECT_EQ(headless::fontsCreated()[0].width, 800 / lstrlenA(title));
    EXPECT_FALSE(fontOfHeight(284));
    bool titleDrawn = false;
    for (const headless::TextCall& call : headless::texts()) titleDrawn |= call.text == title;
    EXPECT_TRUE(titleDrawn);

    key(WM_KEYDOWN, VK_RETURN);
    key(WM_KEYUP, VK_RETURN);
    EXPECT_TRUE(fontOfHeight(284));
}

TEST_F(ScreenTest, BackOnTheDrillTheCharacterInHandGetsAFreshLimit) {
    start();
    headless::scriptDialog({"1", IDOK});
    choose(IDM_KEY_LIMIT);
    headless::typeChar('a');
    ASSERT_EQ(drill.timerState, Running);
    choose(IDM_VERSION);
    EXPECT_FALSE(emu::timerRunning(app.mainWindow, kDrillTimer));
    headless::advance(5000);
    key(WM_KEYDOWN, VK_RETURN);
    key(WM_KEYUP, VK_RETURN);
    EXPECT_TRUE(emu::timerRunning(app.mainWindow, kDrillTimer));
    EXPECT_EQ(drill.keyDeadline, headless::now() + 1000);
    headless::advance(1000);
    headless::pump();
    EXPECT_EQ(drill.skips, 0);
    headless::advance(100);
    headless::pump();
    EXPECT_EQ(drill.skips, 1);
}

void storeSeries(std::initializer_list<int> rows, bool lastRun) {
    memset(splitRows, 0, sizeof splitRows);
    for (int row : rows) splitRows[row][24] = 1000;
    finish.lastRun[kAlphabetLength - 1] = lastRun ? 1000 : 0;
}

std::vector<int> walk(BYTE from, bool up, int steps) {
    std::vector<int> seen;
    for (int i = 0; i < steps; ++i) seen.push_back(from = nextGraphSelection(from, up));
    return seen;
}

TEST(GraphSelection, UpAndDownWalkTheSeries) {
    struct Case {
        const char* name;
        std::initializer_list<int> stored;
        bool lastRun;
        BYTE from;
        bool up;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"down through three stored and the last run", {0, 1, 2}, true, 6, false, {0, 1, 2, 6, 0}},
        {"up the same cycle", {0, 1, 2}, true, 0, true, {6, 2, 1, 0, 6}},
        {"down without a last run wraps to the top", {0, 1, 2}, false, 0, false, {1, 2, 0}},
        {"up without a last run wraps to the lowest", {0, 1, 2}, false, 0, true, {2, 1, 0}},
        {"down from the fifth place", {0, 1, 2, 3, 4}, true, 3, false, {4, 6, 0}},
        {"only the last run: down stays", {}, true, 6, false, {6, 6}},
        {"only the last run: up stays", {}, true, 6, true, {6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeSeries(c.stored, c.lastRun);
        EXPECT_EQ(walk(c.from, c.up, int(c.expected.size())), c.expected);
    }
}

TEST_F(ScreenTest, UpAndDownMoveTheSelectionOnlyOnTheGraph) {
    start();
    storeSeries({0, 1}, true);
    choose(IDM_GRAPH);
    ASSERT_EQ(screen.mode, Graph);
    EXPECT_EQ(screen.graphSelection, kLastRunSeries);
    key(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(screen.graphSelection, 0);
    key(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(screen.graphSelection, kLastRunSeries);

    choose(IDM_VERSION);
    headless::clearLogs();
    key(WM_KEYDOWN, VK_DOWN);
    key(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(screen.graphSelection, kLastRunSeries);
    EXPECT_TRUE(headless::texts().empty()) << "nothing is drawn";
}

}  // namespace
