// The progress screen: keys per second against the runs of one drill, oldest at the left.
#include "progress/progress_screen.h"

#include "app/application.h"
#include "app/settings.h"
#include "display/layout.h"
#include "progress/history_file.h"
#include "records/graph_screen.h"

#include <algorithm>
#include <vector>

int progressDrill;

namespace {

constexpr int kCaptionSize = 128;
constexpr int kRecentRuns = 10;
// Runs are marked with a small square only while they lie at least this far apart.
constexpr LONG kMarkSpacing = 3;
// The half-width of a mark: the plot keeps that far from the texts above and below it.
constexpr LONG kMarkReach = 1;

const char kNoRuns[] = "まだ記録がありません";

bool hasRuns(int kind) { return !drillHistory[kind].speeds.empty(); }

struct Plot {
    LONG width;
    LONG top;     // the best speed
    LONG bottom;  // one below the row of speed 0
    uint64_t best;
};

LONG yOf(const Plot& plot, uint64_t speed) {
    const LONG span = plot.bottom - 1 - plot.top;
    if (plot.best == 0 || span <= 0) return plot.bottom - 1;
    return plot.bottom - 1 - LONG(speed * uint64_t(span) / plot.best);
}

// One point per run, spread over the width; with more runs than columns, one per
// column at the mean of the runs that fall in it.
std::vector<POINT> seriesPoints(const Plot& plot, const std::vector<uint64_t>& speeds) {
    const uint64_t runs = speeds.size();
    const uint64_t width = uint64_t(plot.width);
    std::vector<POINT> points;
    if (runs <= width) {
        for (uint64_t i = 0; i < runs; ++i)
            points.push_back(POINT{LONG((2 * i + 1) * width / (2 * runs)), yOf(plot, speeds[i])});
        return points;
    }
    for (uint64_t column = 0; column < width; ++column) {
        // Run i belongs to column i * width / runs.
        const uint64_t first = (column * runs + width - 1) / width;
        const uint64_t end = ((column + 1) * runs + width - 1) / width;
        uint64_t sum = 0;
        for (uint64_t i = first; i < end; ++i) sum += speeds[i];
        points.push_back(POINT{LONG(column), yOf(plot, sum / (end - first))});
    }
    return points;
}

void drawSeries(HDC dc, const Plot& plot, const std::vector<uint64_t>& speeds) {
    const PALETTEENTRY& target = settings.colours[Target];
    const HPEN pen = CreatePen(PS_SOLID, 1, PALETTERGB(target.peRed, target.peGreen, target.peBlue));
    SelectObject(dc, pen);
    const std::vector<POINT> points = seriesPoints(plot, speeds);
    Polyline(dc, points.data(), int(points.size()));
    if (LONG(speeds.size()) * kMarkSpacing <= plot.width)
        for (const POINT& point : points) {
            const RECT mark{point.x - kMarkReach, point.y - kMarkReach, point.x + kMarkReach + 1,
                            point.y + kMarkReach + 1};
            FillRect(dc, &mark, settings.brushes[Target]);
        }
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

// Run count, best speed and the mean of the last ten, in keys per second.
void drawFigures(HDC dc, LONG y, const std::vector<uint64_t>& speeds) {
    const uint64_t best = *std::max_element(speeds.begin(), speeds.end());
    const size_t recent = std::min(speeds.size(), size_t(kRecentRuns));
    uint64_t sum = 0;
    for (size_t i = speeds.size() - recent; i < speeds.size(); ++i) sum += speeds[i];
    const uint64_t mean = sum / recent;
    char line[kCaptionSize];
    const int length = wsprintfA(line, "%lu回  最高 秒間%lu.%03luキー  最近%lu回の平均 秒間%lu.%03luキー",
                                 DWORD(speeds.size()), DWORD(best / 1000), DWORD(best % 1000), DWORD(recent),
                                 DWORD(mean / 1000), DWORD(mean % 1000));
    TextOutA(dc, 0, y, line, length);
}

// The first run's date at the left, the last run's at the right.
void drawDates(HDC dc, const Plot& plot, LONG y, const DrillHistory& runs) {
    TextOutA(dc, 0, y, runs.firstDate, kDateLength);
    SIZE extent{};
    GetTextExtentPoint32A(dc, runs.lastDate, kDateLength, &extent);
    TextOutA(dc, plot.width - extent.cx, y, runs.lastDate, kDateLength);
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

// Caption and figures on the top two lines, the dates on the bottom line, the
// series between them; a window too low for that gives the series its whole height.
void drawProgress() {
    const HDC dc = backBuffer.memoryDC;
    const LONG width = LONG(layout.clientWidth);
    const LONG height = LONG(layout.clientHeight);
    const LONG line = layout.textHeight;
    const DrillHistory& runs = drillHistory[progressDrill];

    beginGraphDrawing(dc);
    char caption[kCaptionSize];
    TextOutA(dc, 0, 0, caption, drillCaption(progressDrill, caption, kCaptionSize));
    if (runs.speeds.empty()) {
        TextOutA(dc, 0, line, kNoRuns, sizeof kNoRuns - 1);
    } else {
        const bool bands = 4 * line < height;
        Plot plot{width, bands ? 2 * line + kMarkReach : 0, bands ? height - line - kMarkReach : height,
                  *std::max_element(runs.speeds.begin(), runs.speeds.end())};
        drawSeries(dc, plot, runs.speeds);
        drawFigures(dc, line, runs.speeds);
        drawDates(dc, plot, height - line, runs);
    }
    RestoreDC(dc, -1);
}
