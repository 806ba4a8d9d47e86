// The split-time graph: the stored A-Z runs and the last run as lines.
#include "records/graph_screen.h"

#include "app/application.h"
#include "app/screen_mode.h"
#include "app/screen_text.h"
#include "display/layout.h"
#include "drill/drill_state.h"
#include "drill/finish.h"
#include "records/record_file.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kPoints = kSplitCount;
constexpr int kLastPoint = kPoints - 1;
constexpr COLORREF kLastRunColour = RGB(255, 0, 0);
constexpr COLORREF kStoredColour = RGB(0, 0, 255);
// Times past the scale (a run with skipped letters keeps stale elements) rise
// at most this far above the plot, so their points stay on 16-bit coordinates
// however large the time.
constexpr uint64_t kFarthestAbovePlot = 32767;
constexpr int kCaptionSize = 64;

const char kLastRunLabel[] = "さっきの結果";

struct Plot {
    LONG width;
    LONG height;
    LONG plotHeight;
    DWORD scale;  // the largest total drawn; time `scale` reaches the top of the plot
};

// The last finished A-Z run, kept apart from the times a drill in progress overwrites.
const DWORD* lastRun() { return finish.lastRun; }

// The last run is drawn only while no drill has had its first right key.
bool lastRunShown() { return lastRun()[kLastPoint] != 0 && drill.keysTyped == 0; }

DWORD largestTotal() {
    DWORD scale = drill.keysTyped == 0 ? lastRun()[kLastPoint] : 0;
    for (int row = 0; row < kTableSize; ++row) scale = std::max(scale, splitRows[row][kLastPoint - 1]);
    return scale;
}

// 64 bits all the way: long runs on tall windows would wrap in 32 bits, and the
// largest total must reach the top of a plot of any height.
POINT pointAt(const Plot& plot, int index, DWORD time) {
    const uint64_t plotHeight = static_cast<uint64_t>(plot.plotHeight);
    const uint64_t rise = std::min(time * plotHeight / plot.scale, plotHeight + kFarthestAbovePlot);
    const int64_t y = static_cast<int64_t>(plot.height) - static_cast<int64_t>(rise);
    return POINT{index * plot.width / kLastPoint, static_cast<LONG>(y)};
}

// times holds the 26 points; letters go on the points from firstLetter on.
void drawSeries(HDC dc, const Plot& plot, const DWORD* times, HPEN pen, bool lettered, int firstLetter) {
    SelectObject(dc, pen);
    POINT points[kPoints];
    for (int i = 0; i < kPoints; ++i) {
        points[i] = pointAt(plot, i, times[i]);
        if (lettered && i >= firstLetter) TextOutA(dc, points[i].x, points[i].y, &alphabet[i], 1);
    }
    Polyline(dc, points, kPoints);
}

// A stored row starts at the first key, time 0, and holds the times of B to Z.
void drawStoredRow(HDC dc, const Plot& plot, int row, HPEN pen, bool selected) {
    DWORD times[kPoints] = {0};
    std::copy(splitRows[row], splitRows[row] + kLastPoint, times + 1);
    drawSeries(dc, plot, times, pen, selected, 1);
}

void drawCaption(HDC dc, BYTE selection) {
    const bool last = selection == kLastRunSeries;
    const DWORD time = last ? lastRun()[kLastPoint] : DWORD(hallOfFame.atoz[selection].timeMs);
    const char* label = last ? kLastRunLabel : hallOfFame.atoz[selection].name;
    char caption[kCaptionSize];
    const int length = wsprintfA(caption, "%s %lu.%03lu", label, time / 1000, time % 1000);
    SelectObject(dc, defaultFont);
    TextOutA(dc, 0, 0, caption, length);
    describeScreenOf(IDM_GRAPH);
    describeLine(caption, length);
    tellScreenReaders();
}

}  // namespace

void beginGraphDrawing(HDC dc) {
    usePalette(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, app.textColour);
    SetBkColor(dc, app.windowColour);
    SelectObject(dc, defaultFont);
    const RECT area = clientAreaRect();
    FillRect(dc, &area, app.backgroundBrush);
}

void drawGraph() {
    const HDC dc = backBuffer.memoryDC;
    const BYTE selection = screen.graphSelection;
    const bool lastSelected = selection == kLastRunSeries;
    const HPEN lastRunPen = CreatePen(PS_SOLID, lastSelected ? 2 : 1, kLastRunColour);
    const HPEN storedPen = CreatePen(PS_SOLID, 1, kStoredColour);
    const HPEN selectedPen = lastSelected ? nullptr : CreatePen(PS_SOLID, 2, kStoredColour);

    Plot plot{static_cast<LONG>(layout.clientWidth), static_cast<LONG>(layout.clientHeight), 0, largestTotal()};
    // The caption's band stays free unless it would take half the window.
    plot.plotHeight = 2 * layout.textHeight < plot.height ? plot.height - layout.textHeight : plot.height;

    beginGraphDrawing(dc);
    for (int row = 0; row < kTableSize; ++row) {
        if (!rowPresent(row)) continue;
        const bool selected = row == selection;
        drawStoredRow(dc, plot, row, selected ? selectedPen : storedPen, selected);
    }
    if (lastRunShown()) drawSeries(dc, plot, lastRun(), lastRunPen, lastSelected, 0);
    drawCaption(dc, selection);

    RestoreDC(dc, -1);
    DeleteObject(lastRunPen);
    DeleteObject(storedPen);
    if (selectedPen) DeleteObject(selectedPen);
}
