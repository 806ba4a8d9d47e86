// The drill screen in the back buffer: the keyboard in finger colours and the strip above it.
#include "display/keyboard_view.h"

#include "app/application.h"
#include "app/screen_mode.h"
#include "app/settings.h"
#include "display/layout.h"
#include "drill/drill_state.h"

#include <cstdint>

Counter counter;

static void fillRect(LONG left, LONG top, LONG right, LONG bottom, HBRUSH brush) {
    RECT rect{left, top, right, bottom};
    FillRect(backBuffer.memoryDC, &rect, brush);
}

// The key's character top left and its kana bottom right, inside the face.
static void drawLegends(HDC dc, int row, int column, const RECT& face) {
    const RECT inside{face.left + 2, face.top + 1, face.right - 2, face.bottom - 1};
    RECT box = inside;
    DrawTextA(dc, &keyboardRows[row][column], 1, &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
    box = inside;
    DrawTextA(dc, &keyboardKana[row][column], 1, &box, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP);
}

static void drawKeyRow(int row, const HBRUSH faces[4][13], bool legends) {
    HDC dc = backBuffer.memoryDC;
    LONG top = layout.keyboardTop + row * layout.rowHeight;
    LONG offset = layout.rowOffset[row];
    LONG pitch = layout.keyPitch;
    HBRUSH frame = settings.brushes[Frame];
    fillRect(0, top, offset, top + layout.rowHeight, frame);
    fillRect(LONG(rowLength[row]) * pitch + offset + 1, top, LONG(layout.clientWidth), top + layout.rowHeight, frame);
    // Each outline reaches one pixel past its pitch and row height, so neighbours share their edges.
    for (DWORD column = 0; column < rowLength[row]; ++column) {
        SelectObject(dc, faces[row][column]);
        LONG left = offset + LONG(column) * pitch;
        Rectangle(dc, left, top - 1, left + pitch + 1, top + layout.rowHeight);
        if (legends) drawLegends(dc, row, int(column), RECT{left + 1, top, left + pitch, top + layout.rowHeight - 1});
    }
}

// A quarter of the row height; below 6 pixels no legend could be read, so none is drawn.
static HFONT makeLegendFont() {
    const int height = layout.rowHeight / 4;
    if (!settings.keyLabels || height < 6) return nullptr;
    return makeFont(settings.faces[FaceDefault], height, 0, FW_DONTCARE);
}

void drawKeyboardView(const HBRUSH faces[4][13]) {
    HDC dc = backBuffer.memoryDC;
    SaveDC(dc);
    MoveToEx(dc, 0, layout.keyboardTop - 1, nullptr);
    LineTo(dc, int(layout.clientWidth), layout.keyboardTop - 1);
    HFONT legendFont = makeLegendFont();
    if (legendFont) {
        SelectObject(dc, legendFont);
        SetTextColor(dc, app.textColour);
        SetBkMode(dc, TRANSPARENT);
    }
    for (int row = 0; row < kKeyboardRows; ++row) drawKeyRow(row, faces, legendFont != nullptr);
    RestoreDC(dc, -1);
    if (legendFont) DeleteObject(legendFont);
}

void drawKeyboard() {
    HDC dc = backBuffer.memoryDC;
    usePalette(dc);
    updateCounter();
    drawTargetArea();
    HBRUSH faces[4][13];
    for (int row = 0; row < kKeyboardRows; ++row)
        for (int column = 0; column < kFingerColumns; ++column)
            faces[row][column] = settings.brushes[settings.fingerMap[row][column]];
    drawKeyboardView(faces);
    RestoreDC(dc, -1);
}

void updateCounter() {
    if (drill.mode == TimeAttack) {
        counter.length = wsprintfA(counter.text, "%u", unsigned(drill.keysTyped));
    } else {
        counter.length = wsprintfA(counter.text, "%u/%u", unsigned(drill.keysTyped), unsigned(drill.textLength));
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
    return LONG(drill.position) * LONG(layout.clientWidth) / drill.textLength;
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

void drawTargetArea() {
    HDC dc = backBuffer.memoryDC;
    SetTextColor(dc, app.textColour);
    SetBkMode(dc, TRANSPARENT);
    RECT area = targetAreaRect();
    FillRect(dc, &area, drill.targetAreaBrush);
    drawProgressBar();
    SelectObject(dc, targetFont);
    // Blanks, control codes and the end of the text draw no character.
    if (BYTE(drill.target[drill.position]) <= 0x20) return;
    area.top = layout.textHeight;
    DrawTextA(dc, &drill.target[drill.position], 1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}
