// The drill screen in the back buffer: the keyboard in finger colours and the strip above it.
#include "display/keyboard_view.h"

#include "app/application.h"
#include "app/screen_mode.h"
#include "app/screen_text.h"
#include "app/settings.h"
#include "display/contrast.h"
#include "display/key_legends.h"
#include "display/layout.h"
#include "display/romaji_strip.h"
#include "drill/drill_state.h"
#include "progress/history_drills.h"
#include "progress/weak_key_drill.h"
#include "drill/romaji_drill.h"

#include <cstdint>

Counter counter;

namespace {

// The name of the drill in hand, from its menu item; looked up again only when the drill changes.
struct StripName {
    int kindPlusOne;
    char text[64];
};
StripName stripName;

const char* drillName() {
    const int kind = currentDrillKind();
    if (stripName.kindPlusOne != kind + 1) {
        drillCaption(kind, stripName.text, sizeof stripName.text);
        stripName.kindPlusOne = kind + 1;
    }
    return stripName.text;
}

// The weak-key drill's caption at the left of the strip, under the band, clear of the large
// character in the middle; in a colour that reads on the strip, red after a miss included.
void drawWeakKeyCaption(HDC dc, const WeakKeyCaption& caption) {
    SetTextColor(dc, readableOn(app.textColour, stripColour()));
    SelectObject(dc, defaultFont);
    for (int i = 0; i < kCaptionLines; ++i)
        if (caption.lengths[i])
            TextOutA(dc, layout.textHeight / 2, layout.textHeight * (i + 1), caption.lines[i], caption.lengths[i]);
    SetTextColor(dc, app.textColour);
}

// The strip in words, as the learner reads it: the caption, the character to type (a romaji drill's
// entry and guide), the counter.
void describeStrip(const WeakKeyCaption* caption) {
    describeScreen(drillName());
    if (caption)
        for (int i = 0; i < kCaptionLines; ++i)
            if (caption->lengths[i]) describeLine(caption->lines[i], caption->lengths[i]);
    if (drill.mode == Romaji)
        describeRomajiStrip();
    else if (BYTE(drill.target[drill.position]) > 0x20)
        describeLine(&drill.target[drill.position], 1);
    describeLine(counter.text, counter.length);
    tellScreenReaders();
}

}  // namespace

static void fillRect(LONG left, LONG top, LONG right, LONG bottom, HBRUSH brush) {
    RECT rect{left, top, right, bottom};
    FillRect(backBuffer.memoryDC, &rect, brush);
}

static void drawKeyRow(int row, const KeyFaces& faces, bool legends) {
    HDC dc = backBuffer.memoryDC;
    LONG top = layout.keyboardTop + row * layout.rowHeight;
    LONG offset = layout.rowOffset[row];
    LONG pitch = layout.keyPitch;
    HBRUSH frame = settings.brushes[Frame];
    fillRect(0, top, offset, top + layout.rowHeight, frame);
    fillRect(LONG(rowLength[row]) * pitch + offset + 1, top, LONG(layout.clientWidth), top + layout.rowHeight, frame);
    // Each outline reaches one pixel past its pitch and row height, so neighbours share their edges.
    for (DWORD column = 0; column < rowLength[row]; ++column) {
        SelectObject(dc, faces.brushes[row][column]);
        LONG left = offset + LONG(column) * pitch;
        Rectangle(dc, left, top - 1, left + pitch + 1, top + layout.rowHeight);
        if (legends)
            drawKeyLegends(dc, row, int(column), RECT{left + 1, top, left + pitch, top + layout.rowHeight - 1},
                           faces.colours[row][column]);
    }
}

void drawKeyboardView(const KeyFaces& faces) {
    HDC dc = backBuffer.memoryDC;
    SaveDC(dc);
    MoveToEx(dc, 0, layout.keyboardTop - 1, nullptr);
    LineTo(dc, int(layout.clientWidth), layout.keyboardTop - 1);
    const HFONT font = legendFont();
    if (font) {
        SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
    }
    for (int row = 0; row < kKeyboardRows; ++row) drawKeyRow(row, faces, font != nullptr);
    RestoreDC(dc, -1);
}

void fingerFaces(KeyFaces& faces) {
    for (int row = 0; row < kKeyboardRows; ++row)
        for (int column = 0; column < kFingerColumns; ++column) {
            const BYTE slot = settings.fingerMap[row][column];
            faces.brushes[row][column] = settings.brushes[slot];
            faces.colours[row][column] = slotRgb(ColourSlot(slot));
        }
}

void drawKeyboard() {
    HDC dc = backBuffer.memoryDC;
    usePalette(dc);
    updateCounter();
    drawTargetArea();
    KeyFaces faces;
    fingerFaces(faces);
    drawKeyboardView(faces);
    RestoreDC(dc, -1);
}

void updateCounter() {
    if (drill.mode == TimeAttack) {
        counter.length = wsprintfA(counter.text, "%u", unsigned(drill.keysTyped));
    } else {
        // A romaji drill counts kana typed, where the others count keys.
        const unsigned typed = drill.mode == Romaji ? unsigned(romajiKanaPassed()) - drill.skips : drill.keysTyped;
        counter.length = wsprintfA(counter.text, "%u/%u", typed, unsigned(drill.textLength));
    }
    SelectObject(backBuffer.memoryDC, defaultFont);
    SIZE extent{};
    GetTextExtentPoint32A(backBuffer.memoryDC, counter.text, counter.length, &extent);
    counter.width = extent.cx;
}

// The right edge of the bar: the typed share of the text, or in a time attack the remaining share of the time.
static LONG progressBarRight() {
    if (drill.mode == TimeAttack) {
        if (drill.keysTyped == 0) return LONG(layout.clientWidth);
        DWORD now = GetTickCount();
        DWORD remaining = tickPassed(now, drill.attackDeadline) ? 0 : drill.attackDeadline - now;
        // 64 bits: a long time attack times a wide window does not fit in 32.
        return LONG(uint64_t(remaining) * layout.clientWidth / drill.attackTotal);
    }
    if (screen.mode == Finished) return LONG(layout.clientWidth);
    const LONG passed = drill.mode == Romaji ? romajiKanaPassed() : drill.position;
    return passed * LONG(layout.clientWidth) / drill.textLength;
}

void drawProgressBar() {
    HDC dc = backBuffer.memoryDC;
    SelectObject(dc, defaultFont);
    // A finished time attack keeps the bar its last tick drew.
    if (!(drill.mode == TimeAttack && screen.mode == Finished)) {
        fillRect(0, 0, progressBarRight(), layout.textHeight, settings.brushes[Target]);
    }
    TextOutA(dc, int(layout.clientWidth) - counter.width, 0, counter.text, counter.length);
}

COLORREF stripColour() {
    return drill.targetAreaBrush == app.backgroundBrush ? app.windowColour : slotRgb(PushKey);
}

void drawTargetArea() {
    HDC dc = backBuffer.memoryDC;
    SetTextColor(dc, app.textColour);
    SetBkMode(dc, TRANSPARENT);
    RECT area = targetAreaRect();
    FillRect(dc, &area, drill.targetAreaBrush);
    drawProgressBar();
    const WeakKeyCaption* caption = weakKeyCaption();
    if (caption) drawWeakKeyCaption(dc, *caption);
    describeStrip(caption);
    SelectObject(dc, targetFont);
    area.top = layout.textHeight;
    if (drill.mode == Romaji) {
        drawRomajiStrip(area);
        return;
    }
    // Blanks, control codes and the end of the text draw no character.
    if (BYTE(drill.target[drill.position]) <= 0x20) return;
    DrawTextA(dc, &drill.target[drill.position], 1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}
