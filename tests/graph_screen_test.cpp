// The split-time graph: series, scale, pens, letters and caption.
#include "program_fixture.h"
#include "screen_commands.h"

#include "app/screen_mode.h"
#include "drill/commands.h"
#include "drill/drill_state.h"
#include "records/record_file.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class GraphScreen : public ProgramTest {
protected:
    // An A-Z run with the same time between all keys, typed on the drill screen.
    static void typeRun(DWORD step) {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            if (letter != 'A') headless::advance(step);
            headless::typeChar(letter);
        }
    }
    // A stored A-Z entry with its row, as the record file would give them.
    static void storeRun(int slot, const char* name, DWORD step) {
        HallOfFameEntry& entry = hallOfFame.atoz[slot];
        entry = HallOfFameEntry{};
        std::strcpy(entry.name, name);
        entry.keyCount = 26;
        entry.timeMs = 25 * step;
        entry.checkValue = entryCheck(entry);
        for (int j = 0; j < kSplitCount - 1; ++j) splitRows[slot][j] = DWORD(j + 1) * step;
        app.graphAvailable = 1;
    }
    // The y of a letter drawn since the logs were cleared; -1 when it was not drawn.
    static int letterY(char letter) {
        for (const headless::TextCall& call : backBufferTexts())
            if (call.text == std::string(1, letter)) return call.y;
        return -1;
    }
    static int countInColumn(int x, COLORREF colour) {
        int count = 0;
        for (int y = 0; y < int(layout.clientHeight); ++y) count += bufferPixel(x, y) == colour;
        return count;
    }
};

TEST_F(GraphScreen, OnlyTheLastRunKeepsItsSelection) {
    start();
    typeRun(200);  // the name dialog goes unanswered: nothing is stored
    ASSERT_FALSE(rowPresent(0));
    chooseCommand(IDM_GRAPH);
    ASSERT_EQ(screen.mode, Graph);
    EXPECT_EQ(screen.graphSelection, kLastRunSeries);
    for (int key : {VK_UP, VK_DOWN}) {
        headless::clearLogs();
        pressKey(key);
        EXPECT_EQ(screen.graphSelection, kLastRunSeries);
        EXPECT_EQ(backBufferTexts().back().text, "さっきの結果 5.000");  // drawn again all the same
    }
}

// 640 x 480 with a 16-pixel caption band: the plot is 464 pixels high.
TEST_F(GraphScreen, LastRunPenLettersAndCaption) {
    start();
    typeRun(200);
    headless::clearLogs();
    chooseCommand(IDM_GRAPH);
    const std::vector<headless::TextCall> calls = backBufferTexts();
    ASSERT_EQ(calls.size(), 27u);  // A to Z and the caption
    for (int i = 0; i < 26; ++i) EXPECT_EQ(calls[i].text, std::string(1, char('A' + i)));
    EXPECT_EQ(calls[0].x, 0);  // A's cell lies below the client area
    EXPECT_EQ(calls[0].y, 480);
    EXPECT_EQ(calls[1].x, 25);
    EXPECT_EQ(calls[1].y, 462);
    EXPECT_EQ(calls[13].x, 332);
    EXPECT_EQ(calls[13].y, 239);
    EXPECT_EQ(calls[25].x, 640);
    EXPECT_EQ(calls[25].y, 16);  // the only run reaches the top of the plot
    EXPECT_EQ(calls[26].text, "さっきの結果 5.000");
    EXPECT_EQ(calls[26].x, 0);
    EXPECT_EQ(calls[26].y, 0);
    EXPECT_GE(countInColumn(320, kRed), 2);  // between M and N: a line two pixels wide
    EXPECT_EQ(countInColumn(320, kBlue), 0);
}

TEST_F(GraphScreen, SelectedStoredRowIsThickAndLettered) {
    start();
    headless::scriptDialog({"ABC", IDOK});
    typeRun(200);  // the same run as the last run and as row 0
    ASSERT_TRUE(rowPresent(0));
    chooseCommand(IDM_GRAPH);
    headless::clearLogs();
    pressKey(VK_DOWN);
    ASSERT_EQ(screen.graphSelection, 0);
    const std::vector<headless::TextCall> calls = backBufferTexts();
    ASSERT_EQ(calls.size(), 26u);  // B to Z of the row and the caption
    EXPECT_EQ(calls[0].text, "B");
    EXPECT_EQ(calls[0].y, 462);
    EXPECT_EQ(calls[24].text, "Z");
    EXPECT_EQ(calls[25].text, "ABC 5.000");
    EXPECT_EQ(countInColumn(320, kRed), 1);  // the thin last run over the thick row
    EXPECT_GE(countInColumn(320, kBlue), 1);
}

TEST_F(GraphScreen, SlowestDrawnRunReachesTheTopOfThePlot) {
    start();
    storeRun(0, "FAST", 200);  // 5.000 s
    storeRun(1, "SLOW", 320);  // 8.000 s
    storeRun(2, "MID", 240);   // 6.000 s
    headless::clearLogs();
    chooseCommand(IDM_GRAPH);
    EXPECT_EQ(screen.graphSelection, 0);
    EXPECT_EQ(letterY('Z'), 480 - 5000 * 464 / 8000);
    headless::clearLogs();
    pressKey(VK_DOWN);
    EXPECT_EQ(letterY('Z'), 16);

    // A slower last run takes the top while no drill is under way...
    pressKey(VK_RETURN);
    typeRun(800);
    chooseCommand(IDM_GRAPH);
    headless::clearLogs();
    pressKey(VK_UP);  // from the last run to the lowest stored row
    ASSERT_EQ(screen.graphSelection, 2);
    EXPECT_EQ(letterY('Z'), 480 - 6000 * 464 / 20000);
    // ...and drops out of the scale once a drill has its first key.
    pressKey(VK_RETURN);
    typeText("A");
    chooseCommand(IDM_GRAPH);
    headless::clearLogs();
    pressKey(VK_UP);
    ASSERT_EQ(screen.graphSelection, 2);
    EXPECT_EQ(letterY('Z'), 480 - 6000 * 464 / 8000);
    EXPECT_EQ(countInColumn(320, kRed), 0);
}

// Ten thousand seconds on a 464-pixel plot: the products pass 32 bits.
TEST_F(GraphScreen, LongRunsKeepTheirScale) {
    start();
    storeRun(0, "LONG", 400000);
    headless::clearLogs();
    chooseCommand(IDM_GRAPH);
    EXPECT_EQ(letterY('Z'), 16);
    EXPECT_EQ(letterY('N'), 480 - 13 * 464 / 25);
    EXPECT_EQ(backBufferTexts().back().text, "LONG 10000.000");
}

// A client taller than 16-bit coordinates: the slowest run still reaches the
// caption band, and a stale time far past the scale stays just above the plot.
TEST_F(GraphScreen, TallWindowKeepsTheScale) {
    start();
    emu::clientResized(app.mainWindow, 100, 40000, SIZE_RESTORED);
    storeRun(0, "TALL", 200);
    storeRun(1, "STALE", 100);
    splitRows[1][0] = 0xFFFFFFF0u;
    headless::clearLogs();
    chooseCommand(IDM_GRAPH);
    EXPECT_EQ(letterY('Z'), 16);
    EXPECT_EQ(letterY('M'), 40000 - 12 * 39984 / 25);
    headless::clearLogs();
    pressKey(VK_DOWN);
    ASSERT_EQ(screen.graphSelection, 1);
    EXPECT_EQ(letterY('B'), 16 - 32767);
    EXPECT_EQ(letterY('Z'), 40000 - 39984 / 2);
}

}  // namespace
