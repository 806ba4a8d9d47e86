// The progress screen: keys per second against the runs of one drill, oldest at the left.
#include "progress/progress_screen.h"

#include "app/application.h"
#include "app/screen_text.h"
#include "app/settings.h"
#include "display/contrast.h"
#include "display/layout.h"
#include "progress/history_file.h"
#include "records/graph_screen.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <cstring>
#include <vector>

int progressDrill;

namespace {

constexpr int kCaptionSize = 128;
constexpr int kLabelSize = 24;
constexpr int kRecentRuns = 10;
// Runs are marked with a small square only while they lie at least this far apart.
constexpr LONG kMarkSpacing = 3;
// The half-width of a mark.
constexpr LONG kMarkReach = 1;
// The steps the speed axis may take, in thousandths of a key per second; then ten times each.
constexpr uint64_t kAxisSteps[] = {100, 200, 500};

const char kNoRuns[] = "まだ記録がありません";

bool hasRuns(int kind) { return !drillHistory[kind].speeds.empty(); }

// The colours of everything drawn here, chosen against the window colour of the theme.
struct Inks {
    COLORREF text;
    COLORREF series;  // the Target colour, or one of its hue that reads
    COLORREF grid;
};

Inks inksOnWindow() {
    return Inks{readableOn(app.textColour, app.windowColour), readableOn(slotRgb(Target), app.windowColour),
                faintOn(app.windowColour)};
}

struct Plot {
    LONG left;
    LONG width;
    LONG top;     // the top of the axis
    LONG bottom;  // one below the row of speed 0
    uint64_t axisTop;  // the speed at the top
    uint64_t step;     // between grid lines; 0: no grid
};

LONG yOf(const Plot& plot, uint64_t speed) {
    const LONG span = plot.bottom - 1 - plot.top;
    if (plot.axisTop == 0 || span <= 0) return plot.bottom - 1;
    return plot.bottom - 1 - LONG(speed * uint64_t(span) / plot.axisTop);
}

// The smallest step of 1, 2 or 5 times a power of ten that puts no more than `most` lines above 0
// and a line above the best, so that the best run stays clear of the top.
uint64_t axisStep(uint64_t best, LONG most) {
    for (uint64_t scale = 1;; scale *= 10)
        for (uint64_t step : kAxisSteps)
            if (LONG(best / (step * scale) + 1) <= most) return step * scale;
}

// A speed on the axis in keys per second, with the decimals the step needs.
int axisLabel(uint64_t speed, uint64_t step, char* out) {
    const DWORD whole = DWORD(speed / 1000), part = DWORD(speed % 1000);
    if (step % 1000 == 0) return wsprintfA(out, "%lu", whole);
    if (step % 100 == 0) return wsprintfA(out, "%lu.%lu", whole, part / 100);
    return wsprintfA(out, "%lu.%02lu", whole, part / 10);
}

// One point per run, spread over the width; with more runs than columns, one per
// column at the mean of the runs that fall in it.
std::vector<POINT> seriesPoints(const Plot& plot, const std::vector<uint64_t>& speeds) {
    const uint64_t runs = speeds.size();
    const uint64_t width = uint64_t(plot.width);
    std::vector<POINT> points;
    if (runs <= width) {
        for (uint64_t i = 0; i < runs; ++i)
            points.push_back(POINT{plot.left + LONG((2 * i + 1) * width / (2 * runs)), yOf(plot, speeds[i])});
        return points;
    }
    for (uint64_t column = 0; column < width; ++column) {
        // Run i belongs to column i * width / runs.
        const uint64_t first = (column * runs + width - 1) / width;
        const uint64_t end = ((column + 1) * runs + width - 1) / width;
        uint64_t sum = 0;
        for (uint64_t i = first; i < end; ++i) sum += speeds[i];
        points.push_back(POINT{plot.left + LONG(column), yOf(plot, sum / (end - first))});
    }
    return points;
}

// Light lines across the plot at every step, each with its speed at the left.
void drawGrid(HDC dc, const Plot& plot, const Inks& inks) {
    if (plot.step == 0) return;
    const HPEN pen = CreatePen(PS_SOLID, 1, inks.grid);
    SelectObject(dc, pen);
    const LONG half = layout.textHeight / 2;
    for (uint64_t speed = 0; speed <= plot.axisTop; speed += plot.step) {
        const LONG y = yOf(plot, speed);
        MoveToEx(dc, plot.left, y, nullptr);
        LineTo(dc, plot.left + plot.width, y);
        char label[kLabelSize];
        const int length = axisLabel(speed, plot.step, label);
        SIZE extent{};
        GetTextExtentPoint32A(dc, label, length, &extent);
        TextOutA(dc, plot.left - half - extent.cx, y - half, label, length);
    }
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

void drawSeries(HDC dc, const Plot& plot, const std::vector<uint64_t>& speeds, const Inks& inks) {
    const HPEN pen = CreatePen(PS_SOLID, 1, inks.series);
    const HBRUSH brush = CreateSolidBrush(inks.series);
    SelectObject(dc, pen);
    const std::vector<POINT> points = seriesPoints(plot, speeds);
    Polyline(dc, points.data(), int(points.size()));
    if (LONG(speeds.size()) * kMarkSpacing <= plot.width)
        for (const POINT& point : points) {
            const RECT mark{point.x - kMarkReach, point.y - kMarkReach, point.x + kMarkReach + 1,
                            point.y + kMarkReach + 1};
            FillRect(dc, &mark, brush);
        }
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    DeleteObject(brush);
}

// Run count, best speed and the mean of the last ten, in keys per second; one run has its speed
// alone, and up to ten the mean is of them all.
int figuresLine(const std::vector<uint64_t>& speeds, char* line) {
    const uint64_t best = *std::max_element(speeds.begin(), speeds.end());
    const size_t recent = std::min(speeds.size(), size_t(kRecentRuns));
    uint64_t sum = 0;
    for (size_t i = speeds.size() - recent; i < speeds.size(); ++i) sum += speeds[i];
    const uint64_t mean = sum / recent;
    const DWORD runs = DWORD(speeds.size());
    if (runs == 1) return wsprintfA(line, "1回  秒間%lu.%03luキー", DWORD(best / 1000), DWORD(best % 1000));
    const int length = wsprintfA(line, "%lu回  最高 秒間%lu.%03luキー  ", runs, DWORD(best / 1000), DWORD(best % 1000));
    if (runs <= DWORD(kRecentRuns))
        return length + wsprintfA(line + length, "平均 秒間%lu.%03luキー", DWORD(mean / 1000), DWORD(mean % 1000));
    return length + wsprintfA(line + length, "最近%lu回の平均 秒間%lu.%03luキー", DWORD(recent), DWORD(mean / 1000),
                              DWORD(mean % 1000));
}

// "2026-12-20", or "2026-12-20 14:05" when the time tells the runs apart.
int stampLabel(const char* stamp, bool withTime, char* out) {
    std::memcpy(out, stamp, kDateLength);
    if (!withTime) {
        out[kDateLength] = '\0';
        return kDateLength;
    }
    out[kDateLength] = ' ';
    constexpr int kHourMinute = 5;  // 14:05
    std::memcpy(out + kDateLength + 1, stamp + kDateLength + 1, kHourMinute);
    out[kDateLength + 1 + kHourMinute] = '\0';
    return kDateLength + 1 + kHourMinute;
}

// The first run's date at the left, the last run's at the right; with the time when both are on
// one day, and once for a single run.
void drawDates(HDC dc, LONG width, LONG y, const DrillHistory& runs) {
    const bool oneDay = std::memcmp(runs.firstStamp, runs.lastStamp, kDateLength) == 0;
    char label[kLabelSize];
    int length = stampLabel(runs.firstStamp, oneDay, label);
    TextOutA(dc, 0, y, label, length);
    describeLine(label, length);
    if (runs.speeds.size() == 1) return;
    length = stampLabel(runs.lastStamp, oneDay, label);
    SIZE extent{};
    GetTextExtentPoint32A(dc, label, length, &extent);
    TextOutA(dc, width - extent.cx, y, label, length);
    describeLine(label, length);
}

// Between the figures and the dates, a line clear of each and the speeds at the left, their labels
// three lines apart at least; a window too low for that gives the series its whole height, without
// a grid.
Plot plotFor(HDC dc, const std::vector<uint64_t>& speeds) {
    const LONG width = LONG(layout.clientWidth);
    const LONG height = LONG(layout.clientHeight);
    const LONG line = layout.textHeight;
    const uint64_t best = *std::max_element(speeds.begin(), speeds.end());
    if (6 * line >= height) return Plot{0, width, kMarkReach, height - kMarkReach, best, 0};
    Plot plot{0, width, 3 * line, height - 2 * line, 0, 0};
    plot.step = axisStep(best, std::max(LONG(1), (plot.bottom - plot.top) / (3 * line)));
    plot.axisTop = (best / plot.step + 1) * plot.step;
    char label[kLabelSize];
    const int length = axisLabel(plot.axisTop, plot.step, label);
    SIZE extent{};
    GetTextExtentPoint32A(dc, label, length, &extent);
    plot.left = extent.cx + line;
    plot.width = width - plot.left;
    return plot;
}

}  // namespace

void openProgress() {
    loadHistory();
    progressDrill = 0;
    while (progressDrill < kDrillKinds - 1 && !hasRuns(progressDrill)) ++progressDrill;
    if (!hasRuns(progressDrill)) progressDrill = 0;
}

void stepProgressDrill(bool up) {
    for (int step = 1; step < kDrillKinds; ++step) {
        const int kind = (progressDrill + (up ? kDrillKinds - step : step)) % kDrillKinds;
        if (hasRuns(kind)) {
            progressDrill = kind;
            return;
        }
    }
}

// Caption and figures on the top two lines, the dates on the bottom line, the series between them.
void drawProgress() {
    const HDC dc = backBuffer.memoryDC;
    const LONG line = layout.textHeight;
    const DrillHistory& runs = drillHistory[progressDrill];
    const Inks inks = inksOnWindow();

    beginGraphDrawing(dc);
    SetTextColor(dc, inks.text);
    describeScreenOf(IDM_PROGRESS);
    char text[kCaptionSize];
    int length = drillCaption(progressDrill, text, kCaptionSize);
    TextOutA(dc, 0, 0, text, length);
    describeLine(text, length);
    if (runs.speeds.empty()) {
        TextOutA(dc, 0, line, kNoRuns, sizeof kNoRuns - 1);
        describeLine(kNoRuns);
    } else {
        length = figuresLine(runs.speeds, text);
        TextOutA(dc, 0, line, text, length);
        describeLine(text, length);
        const Plot plot = plotFor(dc, runs.speeds);
        drawGrid(dc, plot, inks);
        drawSeries(dc, plot, runs.speeds, inks);
        drawDates(dc, LONG(layout.clientWidth), LONG(layout.clientHeight) - line, runs);
    }
    tellScreenReaders();
    RestoreDC(dc, -1);
}
