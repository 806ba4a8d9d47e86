// The progress screen: caption, figures and dates, the series where its formula puts it,
// the column means, and the walk through the drills with Up, Down and Enter.
#include "program_fixture.h"
#include "screen_commands.h"
#include "themes.h"

#include "app/screen_mode.h"
#include "display/contrast.h"
#include "drill/ranks.h"
#include "progress/history_file.h"
#include "progress/progress_screen.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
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

// The speed axis as the screen drew it: its labels, and the rows of 0 and of the top speed.
struct Axis {
    std::vector<headless::TextCall> labels;  // bottom to top
    int zeroY = 0;
    int topY = 0;
    uint64_t topSpeed = 0;  // in thousandths
    int left = 0;           // where the plot starts: the grid's first column
};

// "12", "2.5" or "0.25" keys a second in thousandths.
uint64_t labelSpeed(const std::string& text) {
    uint64_t whole = 0, part = 0, scale = 1000;
    size_t i = 0;
    for (; i < text.size() && text[i] != '.'; ++i) whole = whole * 10 + uint64_t(text[i] - '0');
    for (++i; i < text.size(); ++i) part += uint64_t(text[i] - '0') * (scale /= 10);
    return whole * 1000 + part;
}

class ProgressPlot : public ProgressScreen {
protected:
    // The texts between the figures and the dates are the axis labels, each centred on its line.
    Axis axis() {
        Axis found;
        const LONG line = layout.textHeight;
        for (const headless::TextCall& call : backBufferTexts())
            if (call.y > line && call.y < LONG(layout.clientHeight) - line) found.labels.push_back(call);
        if (found.labels.empty()) return found;
        found.zeroY = found.labels.front().y + line / 2;
        found.topY = found.labels.back().y + line / 2;
        found.topSpeed = labelSpeed(found.labels.back().text);
        const COLORREF grid = bufferPixel(int(layout.clientWidth) - 1, found.zeroY);
        while (found.left < int(layout.clientWidth) && bufferPixel(found.left, found.zeroY) != grid) ++found.left;
        return found;
    }
    // The window at this size, drawn afresh.
    Axis axisAt(SIZE size) {
        headless::clearLogs();
        resize(size.cx, size.cy);
        return axis();
    }
    // Where run i of n with this speed stands: spread over the plot's width, on the axis' scale.
    static POINT runPoint(const Axis& axis, int i, int n, uint64_t speed) {
        const LONG width = LONG(layout.clientWidth) - axis.left;
        return POINT{axis.left + LONG((2 * i + 1) * width / (2 * n)),
                     axis.zeroY - LONG(speed * uint64_t(axis.zeroY - axis.topY) / axis.topSpeed)};
    }
    static bool marked(POINT point, COLORREF colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (bufferPixel(point.x + dx, point.y + dy) != colour) return false;
        return true;
    }
};

// One run: its speed alone in the figures, a single date with its time, a mark in the middle of the
// plot, below the top of the axis and clear of the figures.
TEST_F(ProgressPlot, OneRunIsOneMarkClearOfTheHeader) {
    writeFile("TAVI.HIS", runLine("AZ", 5, "2026-12-19"));
    start();
    headless::clearLogs();
    chooseCommand(IDM_PROGRESS);
    const std::vector<headless::TextCall> calls = backBufferTexts();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, "A から Z");
    EXPECT_EQ(calls[0].font.face, settings.faces[FaceDefault]) << "the graph's font";
    EXPECT_EQ(calls[1].text, "1回  秒間5.000キー");
    EXPECT_EQ(calls[1].y, layout.textHeight);
    EXPECT_EQ(calls.back().text, "2026-12-19 10:00");
    EXPECT_EQ(calls.back().x, 0);
    EXPECT_EQ(calls.back().y, 480 - layout.textHeight);
    for (SIZE size : kSizes) {
        SCOPED_TRACE(size.cx);
        const Axis scale = axisAt(size);
        ASSERT_GE(scale.labels.size(), 2u);
        EXPECT_EQ(labelSpeed(scale.labels.front().text), 0u);
        EXPECT_GT(scale.topSpeed, 5000u) << "the best run stays under the top line";
        const POINT point = runPoint(scale, 0, 1, 5000);
        EXPECT_TRUE(marked(point, slotColour(Target)));
        EXPECT_GT(point.y - 1, 2 * layout.textHeight + layout.textHeight / 4) << "clear of the figures";
        EXPECT_EQ(point.x, (scale.left + size.cx) / 2);
    }
}

// The axis: labels from 0 upwards in even steps, each on a light line across the plot; the top one
// above the best run.
TEST_F(ProgressPlot, SpeedsStandOnTheAxisWithLightGridLines) {
    writeFile("TAVI.HIS", runLine("AZ", 1) + runLine("AZ", 7) + runLine("AZ", 4));
    start();
    chooseCommand(IDM_PROGRESS);
    for (SIZE size : kSizes) {
        SCOPED_TRACE(size.cx);
        const Axis scale = axisAt(size);
        ASSERT_GE(scale.labels.size(), 3u);
        const uint64_t step = labelSpeed(scale.labels[1].text);
        const int rowStep = scale.labels[0].y - scale.labels[1].y;
        EXPECT_GE(rowStep, 2 * layout.textHeight) << "labels a line apart at least";
        for (size_t i = 0; i < scale.labels.size(); ++i) {
            const headless::TextCall& label = scale.labels[i];
            EXPECT_EQ(labelSpeed(label.text), i * step) << label.text;
            EXPECT_LT(label.x + int(label.text.size()) * layout.textHeight / 2, scale.left) << "left of the plot";
            const int y = label.y + layout.textHeight / 2;
            EXPECT_NE(bufferPixel(size.cx - 1, y), app.windowColour) << "a grid line at " << label.text;
            EXPECT_LT(contrastRatio(bufferPixel(size.cx - 1, y), app.windowColour), 2.0) << "light";
        }
        EXPECT_GT(scale.topSpeed, 7000u);
        EXPECT_LE(scale.topSpeed - step, 7000u) << "no step more than needed";
        const uint64_t speeds[] = {1000, 7000, 4000};
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(marked(runPoint(scale, i, 3, speeds[i]), slotColour(Target))) << i;
    }
}

// A window too low for the texts and the axis: the series takes the whole height, with no grid.
TEST_F(ProgressPlot, ATooLowWindowGivesTheSeriesItsWholeHeight) {
    writeFile("TAVI.HIS", runLine("AZ", 1) + runLine("AZ", 2));
    start();
    chooseCommand(IDM_PROGRESS);
    resize(300, 4 * layout.textHeight);
    const int lastRow = 4 * layout.textHeight - 1;
    const int middle = lastRow - (lastRow - 1) / 2;  // half the best speed, the top a mark's reach down
    EXPECT_EQ(seriesRows(75), (std::vector<int>{middle - 1, middle, middle + 1})) << "the slower run's mark";
    EXPECT_EQ(seriesRows(225), (std::vector<int>{0, 1, 2})) << "the faster's at the top";
}

// Three runs of 1, 2 and 4 keys a second: marks at their places, joined by lines; up to ten runs the
// mean is of them all.
TEST_F(ProgressPlot, ThreeRunsAreMarkedAndJoined) {
    writeFile("TAVI.HIS", runLine("AZ", 1, "2026-12-01") + runLine("AZ", 2, "2026-12-05") +
                              runLine("AZ", 4, "2026-12-09") + runLine("K1", 9));
    start();
    headless::clearLogs();
    chooseCommand(IDM_PROGRESS);
    const std::vector<headless::TextCall> calls = backBufferTexts();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[1].text, "3回  最高 秒間4.000キー  平均 秒間2.333キー");
    EXPECT_EQ(calls[calls.size() - 2].text, "2026-12-01") << "days apart: the dates alone";
    EXPECT_EQ(calls.back().text, "2026-12-09");
    EXPECT_EQ(calls.back().x, 640 - 10 * (layout.textHeight / 2)) << "right-aligned";
    const uint64_t speeds[] = {1000, 2000, 4000};
    for (SIZE size : kSizes) {
        SCOPED_TRACE(size.cx);
        const Axis scale = axisAt(size);
        POINT points[3];
        for (int i = 0; i < 3; ++i) {
            points[i] = runPoint(scale, i, 3, speeds[i]);
            EXPECT_TRUE(marked(points[i], slotColour(Target))) << "run " << i;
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

// 5000 runs alternating 1 and 3 keys a second, more than the plot has columns: each column is drawn
// at the mean of its runs, near 2, never at a run's own 1 or 3.
TEST_F(ProgressPlot, MoreRunsThanColumnsShowEachColumnsMean) {
    writeFile("TAVI.HIS", alternatingRuns(5000));
    start();
    headless::clearLogs();
    chooseCommand(IDM_PROGRESS);
    const std::vector<headless::TextCall> calls = backBufferTexts();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[1].text, "5000回  最高 秒間3.000キー  最近10回の平均 秒間2.000キー");
    EXPECT_EQ(calls[calls.size() - 2].text, "2026-01-01");
    EXPECT_EQ(calls.back().text, "2026-05-01");

    for (const SIZE size : {SIZE{500, 400}, SIZE{1000, 600}}) {
        SCOPED_TRACE(size.cx);
        const Axis scale = axisAt(size);
        const int columns = size.cx - scale.left;
        ASSERT_LT(columns, 5000);
        // k alternating runs have a mean within 1/k of 2; every column holds 5000 / columns at least.
        const uint64_t spread = 1000 / uint64_t(5000 / columns);
        const int fast = runPoint(scale, 0, 1, 2000 + spread).y;
        const int slow = runPoint(scale, 0, 1, 2000 - spread).y;
        for (int x = scale.left; x < size.cx - 1; ++x) {
            const std::vector<int> rows = seriesRows(x);
            ASSERT_FALSE(rows.empty()) << "column " << x;
            EXPECT_GE(rows.front(), fast - 1) << "column " << x;
            EXPECT_LE(rows.back(), slow + 1) << "column " << x;
        }
    }
}

// The texts and the series against the window colour in either theme, for one run, two, and 300,
// over one day and over a year: every colour on the screen is the window's, the grid's, or one that
// reads on the window; the dates carry the time when the runs are of one day.
struct HistoryCase {
    const char* name;
    int runs;
    int daysApart;  // between the first run and the last
};
void PrintTo(const HistoryCase& c, std::ostream* out) { *out << c.name; }
const HistoryCase kHistoryCases[] = {
    {"OneRun", 1, 0}, {"TwoRunsOneDay", 2, 0}, {"TwoRunsAYear", 2, 365},
    {"ManyRunsOneDay", 300, 0}, {"ManyRunsAYear", 300, 365},
};

std::string spreadRuns(const HistoryCase& c) {
    std::string text;
    for (int i = 0; i < c.runs; ++i) {
        const int day = c.runs > 1 ? c.daysApart * i / (c.runs - 1) : 0;
        const int minute = c.daysApart ? 0 : i * (12 * 60) / std::max(1, c.runs - 1);  // 8:00 to 20:00
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026-%02d-%02dT%02d:%02d:00", 1 + day / 31 % 12, 1 + day % 28,
                      8 + minute / 60, minute % 60);
        const int keys = 20 + (i * 7) % 13;
        text += std::string(stamp) + "\tAZ\t" + std::to_string(keys) + "\t0\t0\t5000\t" +
                std::to_string(runSpeed(DWORD(keys), 5000)) + "\r\n";
    }
    return text;
}

class ProgressThemes : public ProgressPlot, public testing::WithParamInterface<std::tuple<HistoryCase, Theme>> {};

TEST_P(ProgressThemes, EveryColourReadsOnTheWindow) {
    const auto& [history, theme] = GetParam();
    useTheme(theme);
    writeFile("TAVI.HIS", spreadRuns(history));
    start();
    chooseCommand(IDM_PROGRESS);
    for (SIZE size : {SIZE{640, 480}, SIZE{1920, 1080}}) {
        SCOPED_TRACE(size.cx);
        headless::clearLogs();
        resize(size.cx, size.cy);
        const std::vector<headless::TextCall> calls = backBufferTexts();
        for (const headless::TextCall& call : calls)
            EXPECT_GE(contrastRatio(call.colour, theme.window), kReadableContrast) << call.text;
        const Axis scale = axis();
        ASSERT_GE(scale.labels.size(), 2u);
        const COLORREF grid = bufferPixel(size.cx - 1, scale.zeroY);
        int seriesPixels = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                const COLORREF pixel = bufferPixel(x, y);
                if (pixel == theme.window || pixel == grid) continue;
                ASSERT_GE(contrastRatio(pixel, theme.window), kReadableContrast) << x << "," << y;
                seriesPixels += pixel != calls[0].colour;
            }
        EXPECT_GT(seriesPixels, 0) << "the series is drawn";
        const std::string first = calls[calls.size() - (history.runs > 1 ? 2 : 1)].text;
        const std::string& last = calls.back().text;
        if (history.daysApart == 0) {
            EXPECT_EQ(first, "2026-01-01 08:00");
            EXPECT_EQ(last, history.runs > 1 ? "2026-01-01 20:00" : first);
        } else {
            EXPECT_EQ(first, "2026-01-01");
            EXPECT_NE(last, first);
            EXPECT_EQ(last.size(), 10u) << last;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Histories, ProgressThemes,
                         testing::Combine(testing::ValuesIn(kHistoryCases), testing::ValuesIn(kThemes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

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
