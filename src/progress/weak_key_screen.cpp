// Drawing the weak-key map into the back buffer.
#include "progress/weak_key_screen.h"

#include "app/application.h"
#include "app/screen_text.h"
#include "app/settings.h"
#include "display/contrast.h"
#include "display/keyboard_view.h"
#include "display/layout.h"
#include "drill/drill_state.h"
#include "progress/key_figures.h"
#include "progress/key_file.h"
#include "progress/key_weakness.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kShownWeakest = 3;
constexpr int kLineSize = 96;
constexpr int kFigureSize = 16;

bool slownessView;

struct DrawnKey {
    int row;
    int column;
};

DrawnKey placeOf(int index) {
    int row = 0;
    while (index >= int(rowLength[row])) index -= int(rowLength[row++]);
    return {row, index};
}

// The share this view tints a key by, 0 to 1; false for a key with nothing to show in it, whose face
// stays plain.
bool tintShare(const KeyFigure& key, double learnerMean, double& share) {
    if (slownessView) {
        if (!key.timedCount) return false;
        share = slowness(key, learnerMean);
    } else {
        if (!key.expected) return false;
        share = missShare(key);
    }
    return true;
}

BYTE between(BYTE from, BYTE to, double share) { return BYTE(std::lround(from + (to - from) * share)); }

COLORREF tintOf(ColourSlot finger, double share) {
    const PALETTEENTRY& from = settings.colours[finger];
    const PALETTEENTRY& to = settings.colours[PushKey];
    return RGB(between(from.peRed, to.peRed, share), between(from.peGreen, to.peGreen, share),
               between(from.peBlue, to.peBlue, share));
}

DWORD percentOf(const KeyFigure& key) { return DWORD((uint64_t(key.misses) * 200 + key.expected) / (2 * uint64_t(key.expected))); }
// Milliseconds, or whole seconds from ten on: a lifetime's sum, or a crafted one, makes means
// no 32-bit count of milliseconds holds.
int timeText(double ms, char* out) {
    if (ms < 10000) return wsprintfA(out, "%lums", DWORD(std::lround(ms)));
    return wsprintfA(out, "%lu秒", DWORD(std::min(ms / 1000, 4294967295.0)));
}

int figureText(const KeyFigure& key, char* out) {
    return slownessView ? timeText(meanTime(key), out) : wsprintfA(out, "%lu%%", percentOf(key));
}

// The keys this view counts as weak, weakest first: those with misses, or those slower than the mean.
int weakestKeys(double learnerMean, int* out) {
    int order[kDrawnKeys];
    int count = 0;
    for (int i = 0; i < kDrawnKeys; ++i) {
        const KeyFigure& key = keyTotals.keys[i];
        if (slownessView ? slowness(key, learnerMean) > 0 : key.misses > 0) order[count++] = i;
    }
    const auto weaker = [](int a, int b) {
        const KeyFigure& x = keyTotals.keys[a];
        const KeyFigure& y = keyTotals.keys[b];
        if (slownessView) return meanTime(x) > meanTime(y);
        if (missShare(x) != missShare(y)) return missShare(x) > missShare(y);
        return x.expected > y.expected;
    };
    std::stable_sort(order, order + count, weaker);
    count = std::min(count, kShownWeakest);
    std::copy(order, order + count, out);
    return count;
}

// The tint of every key with something to show in this view, kept for the figures drawn over it.
struct Tints {
    KeyFaces faces;
    HBRUSH made[kDrawnKeys];
};

void drawFaces(double learnerMean, Tints& tints) {
    fingerFaces(tints.faces);
    for (int i = 0; i < kDrawnKeys; ++i) {
        tints.made[i] = nullptr;
        double share;
        if (!tintShare(keyTotals.keys[i], learnerMean, share)) continue;
        const DrawnKey place = placeOf(i);
        const COLORREF tint = tintOf(ColourSlot(settings.fingerMap[place.row][place.column]), share);
        tints.made[i] = CreateSolidBrush(tint);
        tints.faces.brushes[place.row][place.column] = tints.made[i];
        tints.faces.colours[place.row][place.column] = tint;
    }
    drawKeyboardView(tints.faces);
    for (HBRUSH brush : tints.made)
        if (brush) DeleteObject(brush);
}

// Each key's figure in small text in the middle of its face, where the legends leave room.
void drawFigures(HDC dc, double learnerMean, const KeyFaces& faces) {
    const int height = layout.rowHeight / 4;
    if (height < 6) return;
    const HFONT font = makeFont(settings.faces[FaceDefault], height, 0, FW_DONTCARE);
    const HGDIOBJ previous = SelectObject(dc, font);
    for (int i = 0; i < kDrawnKeys; ++i) {
        double share;
        const KeyFigure& key = keyTotals.keys[i];
        if (!tintShare(key, learnerMean, share)) continue;
        const DrawnKey place = placeOf(i);
        RECT face = keyFaceRect(virtualKeyOf(keyboardRows[place.row][place.column]));
        SetTextColor(dc, inkOn(faces.colours[place.row][place.column]));
        char text[kFigureSize];
        const int length = figureText(key, text);
        DrawTextA(dc, text, length, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    }
    SelectObject(dc, previous);
    DeleteObject(font);
}

int weakLine(int place, int index, char* out) {
    const DrawnKey at = placeOf(index);
    const KeyFigure& key = keyTotals.keys[index];
    const char name = keyboardRows[at.row][at.column];
    const char kana = keyboardKana[at.row][at.column];
    char time[kFigureSize];
    timeText(meanTime(key), time);
    if (slownessView) return wsprintfA(out, "%d. %c %c  %s (%lu回)", place, name, kana, time, key.timedCount);
    return wsprintfA(out, "%d. %c %c  ミス %lu%% (%lu/%lu回)", place, name, kana, percentOf(key), key.misses,
                     key.expected);
}

// In the strip, lines of an eighth of its height: the view, the three weakest keys below it, and
// the keys that work here.
void drawHeading(HDC dc, double learnerMean) {
    const LONG line = (layout.keyboardTop - 1) / 8;
    const auto lineTop = [line](int i) { return LONG(i * line + line / 2); };
    const HFONT font = makeFont(settings.faces[FaceDefault], line, 0, FW_DONTCARE);
    const HGDIOBJ previous = SelectObject(dc, font);
    const LONG x = line / 2;
    char text[kLineSize];
    char mean[kFigureSize];
    timeText(learnerMean, mean);
    int length = slownessView ? wsprintfA(text, "苦手なキー: 遅さ (あなたの平均 %s)", mean)
                              : wsprintfA(text, "苦手なキー: ミス率");
    TextOutA(dc, x, line / 4, text, length);
    describeLine(text, length);
    int weakest[kShownWeakest];
    const int count = weakestKeys(learnerMean, weakest);
    for (int i = 0; i < count; ++i) {
        length = weakLine(i + 1, weakest[i], text);
        TextOutA(dc, x, lineTop(i + 1), text, length);
        describeLine(text, length);
    }
    if (count == 0) {
        const bool any = !(keyTotals == KeyFigures{});
        length = wsprintfA(text, any ? "苦手なキーはありません" : "まだ記録がありません");
        TextOutA(dc, x, lineTop(1), text, length);
        describeLine(text, length);
    }
    length = wsprintfA(text, "↑↓ ミス率と遅さ  Enter で戻る");
    TextOutA(dc, x, lineTop(5), text, length);
    describeLine(text, length);
    SelectObject(dc, previous);
    DeleteObject(font);
}

}  // namespace

void openWeakKeys() {
    loadKeyFigures();  // another program may have added its drills since
    slownessView = false;
}

void switchWeakKeyView() { slownessView = !slownessView; }

void drawWeakKeys() {
    const HDC dc = backBuffer.memoryDC;
    usePalette(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, readableOn(app.textColour, app.windowColour));
    const RECT area = clientAreaRect();
    FillRect(dc, &area, app.backgroundBrush);
    const double learnerMean = learnerMeanTime(keyTotals);
    describeScreenOf(IDM_WEAK_KEYS);
    drawHeading(dc, learnerMean);
    tellScreenReaders();
    Tints tints;
    drawFaces(learnerMean, tints);
    drawFigures(dc, learnerMean, tints.faces);
    RestoreDC(dc, -1);
}
