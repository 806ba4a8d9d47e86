// The progress screen: caption, figures and dates, the series where its formula puts it,
// the column means, and the walk through the drills with Up, Down and Enter.
#include "program_fixture.h"
#include "screen_commands.h"

#include "app/screen_mode.h"
#include "drill/ranks.h"
#include "progress/history_file.h"
#include "progress/progress_screen.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A history line of a run of this drill with this speed: keys in 1000 ms give keys x 1000.
std::string runLine(const char* code, int keys, const char* date = "2026-12-20") {
    return std::string(date) + "T10:00:00\t" + code + "\t" + std::to_string(keys) + "\t0\t0\t1000\t" +
           std::to_string(runSpeed(DWORD(keys), 1000)) + "\r\n";
}

// Runs whose speeds alternate 1000 and 3000 thousandths, a day apart every thousand runs.
std::string alternatingRuns(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "2026-%02d-01", 1 + i / 1000);
        text += runLine("AZ", i % 2 ? 3 : 1, date);
    }
    return text;
}

class ProgressScreen : public ProgramTest {
protected:
    // The rows of column x that the series coloured.
    static std::vector<int> seriesRows(int x) {
        const COLORREF target = slotColour(Target);
        std::vector<int> rows;
        for (int y = 0; y < int(layout.clientHeight); ++y)
            if (bufferPixel(x, y) == target) rows.push_back(y);
        return rows;
    }
    static int seriesPixels() {
        int count = 0;
        for (int x = 0; x < int(layout.clientWidth); ++x) count += int(seriesRows(x).size());
        return count;
    }
    // Where the series puts run i of n with this speed, the best being best: the runs spread
    // over the width, speed 0 and the best each a mark's reach from the dates and the figures.
    static POINT runPoint(int i, int n, uint64_t speed, uint64_t best) {
        const LONG width = LONG(layout.clientWidth);
        const LONG bottom = LONG(layout.clientHeight) - layout.textHeight - 2;
        const LONG top = 2 * layout.textHeight + 1;
        return POINT{LONG((2 * i + 1) * width / (2 * n)), bottom - LONG(speed * uint64_t(bottom - top) / best)};
    }
    static bool marked(POINT point) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (bufferPixel(point.x + dx, point.y + dy) != slotColour(Target)) return false;
        return true;
    }
    static void resize(int width, int height) {
        emu::clientResized(app.mainWindow, width, height, SIZE_RESTORED);
        headless::pump();
    }

    std::vector<std::string> drawnTexts() {
        std::vector<std::string> texts;
        for (const headless::TextCall& call : backBufferTexts()) texts.push_back(call.text);
        return texts;
    }
};

TEST_F(ProgressScreen, NoRunsShowsTheCaptionAndTheNote) {
    start();
    headless::clearLogs();
    chooseCommand(IDM_PROGRESS);
    ASSERT_EQ(screen.mode, Progress);
    EXPECT_EQ(emu::windowProc(app.mainWindow), ScreenWindowProc);
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"A から Z", "まだ記録がありません"}));
    for (int key : {VK_UP, VK_DOWN}) pressKey(key);
    EXPECT_EQ(progressDrill, 0) << "nothing to walk to";
    pressKey(VK_RETURN);
    EXPECT_EQ(screen.mode, Drill);
    EXPECT_EQ(emu::windowProc(app.mainWindow), DrillWindowProc);
}

// Up and Down walk the drills with runs in menu order, A-Z first, round in a cycle; the caption
// is the drill's menu name with the popups on its way.
TEST_F(ProgressScreen, UpAndDownWalkTheDrillsWithRuns) {
    writeFile("TAVI.HIS", runLine("TA", 3) + runLine("K2", 2) + runLine("AZ", 1) + runLine("A6", 4));
    start();
    headless::clearLogs();
    chooseCommand(IDM_PROGRESS);
    EXPECT_EQ(backBufferTexts().at(0).text, "A から Z");
    const std::vector<std::pair<int, const char*>> down = {
        {VK_DOWN, "英数 STEP 6"}, {VK_DOWN, "仮名 STEP 2"}, {VK_DOWN, "タイムアタック"}, {VK_DOWN, "A から Z"},
        {VK_UP, "タイムアタック"}, {VK_UP, "仮名 STEP 2"},
    };
    for (const auto& [key, caption] : down) {
        headless::clearLogs();
        pressKey(key);
        ASSERT_FALSE(backBufferTexts().empty());
        EXPECT_EQ(backBufferTexts()[0].text, caption);
        EXPECT_EQ(screen.mode, Progress);
    }
}

TEST_F(ProgressScreen, OpensOnTheFirstDrillWithRuns) {
    writeFile("TAVI.HIS", runLine("K6", 2));
    start();
    headless::clearLogs();
    chooseCommand(IDM_PROGRESS);
    EXPECT_EQ(backBufferTexts().at(0).text, "仮名 STEP 6");
}

const SIZE kSizes[] = {{640, 480}, {1000, 600}};

TEST_F(ProgressScreen, NoRunsDrawNoSeriesAtEitherSize) {
    start();
    chooseCommand(IDM_PROGRESS);
    for (SIZE size : kSizes) {
        SCOPED_TRACE(size.cx);
        headless::clearLogs();
        resize(size.cx, size.cy);
        EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"A から Z", "まだ記録がありません"}));
        EXPECT_EQ(seriesPixels(), 0);
        EXPECT_EQ(bufferPixel(size.cx / 2, size.cy / 2), app.windowColour);
    }
}

// One run: a single mark in the middle at the top of the plot, the same date at both ends.
TEST_F(ProgressScreen, OneRunIsOneMarkAtTheBest) {
    writeFile("TAVI.HIS", runLine("AZ", 5, "2026-12-19"));
    start();
    headless::clearLogs();
    chooseCommand(IDM_PROGRESS);
    const std::vector<headless::TextCall> calls = backBufferTexts();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].text, "A から Z");
    EXPECT_EQ(calls[0].font.face, settings.faces[FaceDefault]) << "the graph's font";
    EXPECT_EQ(calls[0].colour, app.textColour);
    EXPECT_EQ(calls[1].text, "1回  最高 秒間5.000キー  最近1回の平均 秒間5.000キー");
    EXPECT_EQ(calls[1].y, layout.textHeight);
    EXPECT_EQ(calls[2].text, "2026-12-19");
    EXPECT_EQ(calls[2].x, 0);
    EXPECT_EQ(calls[2].y, 480 - layout.textHeight);
    EXPECT_EQ(calls[3].text, "2026-12-19");
    EXPECT_EQ(calls[3].x, 640 - 10 * (layout.textHeight / 2)) << "right-aligned";
    for (SIZE size : kSizes) {
        SCOPED_TRACE(size.cx);
        resize(size.cx, size.cy);
        const POINT point = runPoint(0, 1, 5000, 5000);
        EXPECT_EQ(point.x, size.cx / 2);
        EXPECT_EQ(point.y, 2 * layout.textHeight + 1) << "the mark clear of the figures";
        EXPECT_TRUE(marked(point));
        EXPECT_EQ(seriesPixels(), 9) << "the mark alone";
    }
}

// A window too low for the three lines of text: the series takes the whole height, the texts lie over it.
TEST_F(ProgressScreen, ATooLowWindowGivesTheSeriesItsWholeHeight) {
    writeFile("TAVI.HIS", runLine("AZ", 1) + runLine("AZ", 2));
    start();
    chooseCommand(IDM_PROGRESS);
    resize(300, 4 * layout.textHeight);
    const int lastRow = 4 * layout.textHeight - 1;
    const int middle = lastRow - lastRow / 2;  // half the best speed
    EXPECT_EQ(seriesRows(75), (std::vector<int>{middle - 1, middle, middle + 1})) << "the slower run's mark";
    EXPECT_EQ(seriesRows(225), (std::vector<int>{0, 1})) << "the faster's on the top row, cut by the edge";
}

// Three runs of 1, 2 and 4 keys a second: marks at their places, joined by lines.
TEST_F(ProgressScreen, ThreeRunsAreMarkedAndJoined) {
    writeFile("TAVI.HIS", runLine("AZ", 1, "2026-12-01") + runLine("AZ", 2, "2026-12-05") +
                              runLine("AZ", 4, "2026-12-09") + runLine("K1", 9));
    start();
    headless::clearLogs();
    chooseCommand(IDM_PROGRESS);
    const std::vector<headless::TextCall> calls = backBufferTexts();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].text, "3回  最高 秒間4.000キー  最近3回の平均 秒間2.333キー");
    EXPECT_EQ(calls[2].text, "2026-12-01");
    EXPECT_EQ(calls[3].text, "2026-12-09");
    const uint64_t speeds[] = {1000, 2000, 4000};
    for (SIZE size : kSizes) {
        SCOPED_TRACE(size.cx);
        resize(size.cx, size.cy);
        POINT points[3];
        for (int i = 0; i < 3; ++i) {
            points[i] = runPoint(i, 3, speeds[i], 4000);
            EXPECT_TRUE(marked(points[i])) << "run " << i;
        }
        // Between two marks the line crosses each column once or a few times, between their rows.
        const int middle = (points[0].x + points[1].x) / 2;
        const std::vector<int> rows = seriesRows(middle);
        ASSERT_FALSE(rows.empty());
        EXPECT_GT(rows.front(), points[1].y);
        EXPECT_LT(rows.back(), points[0].y);
        EXPECT_TRUE(seriesRows(points[0].x - 3).empty()) << "nothing before the first run";
        EXPECT_TRUE(seriesRows(points[2].x + 3).empty()) << "nothing after the last";
    }
}

// 5000 runs alternating 1 and 3 keys a second. 500 columns take ten runs each, whose mean is 2;
// 1000 columns take five, 1.8 where a column starts with a slow run and 2.2 where with a fast one.
// No column reaches the best, 3, at the top of the plot: the columns show means, not runs.
TEST_F(ProgressScreen, MoreRunsThanColumnsShowEachColumnsMean) {
    writeFile("TAVI.HIS", alternatingRuns(5000));
    start();
    headless::clearLogs();
    chooseCommand(IDM_PROGRESS);
    const std::vector<headless::TextCall> calls = backBufferTexts();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].text, "5000回  最高 秒間3.000キー  最近10回の平均 秒間2.000キー");
    EXPECT_EQ(calls[2].text, "2026-01-01");
    EXPECT_EQ(calls[3].text, "2026-05-01");

    resize(500, 400);
    const int flat = runPoint(0, 1, 2000, 3000).y;
    for (int x = 0; x < 499; ++x) ASSERT_EQ(seriesRows(x), std::vector<int>{flat}) << "column " << x;

    resize(1000, 600);
    const int slow = runPoint(0, 1, 1800, 3000).y;
    const int fast = runPoint(0, 1, 2200, 3000).y;
    EXPECT_GT(std::min(slow, fast), 2 * layout.textHeight);
    for (int x = 0; x < 999; ++x) {
        const std::vector<int> rows = seriesRows(x);
        ASSERT_FALSE(rows.empty()) << "column " << x;
        EXPECT_EQ(bufferPixel(x, x % 2 ? fast : slow), slotColour(Target)) << "column " << x;
        EXPECT_GE(rows.front(), std::min(slow, fast)) << "column " << x;
        EXPECT_LE(rows.back(), std::max(slow, fast)) << "column " << x;
    }
}

// The drill's timer waits while the screen is shown, as on the hall-of-fame screens.
TEST_F(ProgressScreen, ADrillInterruptedByTheScreenGoesOnAfterIt) {
    start();
    headless::scriptDialog({"1", IDOK});
    chooseCommand(IDM_KEY_LIMIT);
    headless::typeChar('a');
    ASSERT_TRUE(emu::timerRunning(app.mainWindow, 1));
    chooseCommand(IDM_PROGRESS);
    EXPECT_FALSE(emu::timerRunning(app.mainWindow, 1));
    headless::advance(5000);
    headless::pump();
    typeText("bc");  // not judged here
    pressKey(VK_RETURN);
    EXPECT_EQ(screen.mode, Drill);
    EXPECT_TRUE(emu::timerRunning(app.mainWindow, 1));
    EXPECT_EQ(drill.keysTyped, 1);
    EXPECT_EQ(drill.skips, 0);
}

}  // namespace
