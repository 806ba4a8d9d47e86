// Key legends, drawn with the keyboard into the back buffer, and again over the fills of a miss.
#include "display/key_legends.h"

#include "app/settings.h"
#include "display/contrast.h"
#include "display/layout.h"
#include "drill/drill_state.h"

#include <algorithm>

namespace {

// Below this cell height no legend could be read, so none is drawn.
constexpr int kSmallestLegend = 6;

struct LegendFont {
    HFONT font;
    int height;
};
LegendFont legend;

// Three eighths of the row height leaves the middle of the face free for the weak-key figures; the
// ro key's two characters, a half-width each, must fit across the face.
int legendHeight() { return std::min(int(layout.rowHeight) * 3 / 8, int(layout.keyPitch) - 6); }

bool isRoKey(int row, int column) { return row == kKeyboardRows - 1 && column == int(rowLength[row]) - 1; }

// The ro key types "\" unshifted and "_" shifted; the rows name it by "_" alone, which reads as a dash.
// The face's own "_" is a hairline that hinting drops at many sizes, so it is drawn as a bar where
// the glyph would stand: on the baseline, a half-width cell wide.
void drawRoLegend(HDC dc, const RECT& box, COLORREF ink) {
    RECT at = box;
    DrawTextA(dc, "\\", 1, &at, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SIZE slash{};
    GetTextExtentPoint32A(dc, "\\", 1, &slash);
    const LONG thickness = std::max(LONG(1), LONG(metrics.tmHeight / 14));
    const LONG left = box.left + slash.cx + metrics.tmAveCharWidth / 8;
    const LONG top = box.top + metrics.tmAscent + 1;
    const RECT bar{left, top, left + metrics.tmAveCharWidth * 7 / 8, top + thickness};
    const HBRUSH brush = CreateSolidBrush(ink);
    FillRect(dc, &bar, brush);
    DeleteObject(brush);
}

}  // namespace

HFONT legendFont() {
    const int height = legendHeight();
    if (!settings.keyLabels || height < kSmallestLegend) return nullptr;
    if (legend.font && legend.height == height) return legend.font;
    deleteLegendFont();
    legend = LegendFont{makeFont(settings.faces[FaceDefault], height, 0, FW_DONTCARE), height};
    return legend.font;
}

void drawKeyLegends(HDC dc, int row, int column, const RECT& face, COLORREF faceColour) {
    const COLORREF ink = inkOn(faceColour);
    SetTextColor(dc, ink);
    const RECT inside{face.left + 2, face.top + 1, face.right - 2, face.bottom - 1};
    RECT box = inside;
    if (isRoKey(row, column))
        drawRoLegend(dc, inside, ink);
    else
        DrawTextA(dc, &keyboardRows[row][column], 1, &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
    box = inside;
    DrawTextA(dc, &keyboardKana[row][column], 1, &box, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP);
}

void drawLegendsOnFill(HDC dc, BYTE virtualKey, COLORREF fill) {
    const HFONT font = legendFont();
    const KeyPlace& place = keyMap[virtualKey];
    if (!font || place.columnPlusOne == 0) return;
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    drawKeyLegends(dc, place.row, place.columnPlusOne - 1, keyFaceRect(virtualKey), fill);
}

void deleteLegendFont() {
    if (legend.font) DeleteObject(legend.font);
    legend = LegendFont{};
}
