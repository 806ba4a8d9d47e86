// Geometry from the client size, the back buffer, the two window-long fonts and the palette routine.
#include "display/layout.h"

#include "app/application.h"
#include "app/settings.h"
#include "drill/drill_state.h"

Layout layout;
BackBuffer backBuffer;
HFONT defaultFont;
HFONT targetFont;

// The modern family with default pitch; bit 2 is set as well.
constexpr DWORD kPitchAndFamily = FF_MODERN | 0x04;

HFONT makeFont(const char* face, int height, int width, int weight) {
    return CreateFontA(height, width, 0, 0, weight, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, kPitchAndFamily, face);
}

void usePalette(HDC dc) {
    SaveDC(dc);
    SelectPalette(dc, settings.palette, FALSE);
    RealizePalette(dc);
}

RECT keyFaceRect(BYTE virtualKey) {
    const KeyPlace& place = keyMap[virtualKey];
    RECT face;
    face.right = LONG(place.columnPlusOne) * layout.keyPitch + layout.rowOffset[place.row];
    face.left = face.right - layout.keyPitch + 1;
    face.top = LONG(layout.clientHeight) - layout.rowHeight * (kKeyboardRows - place.row);
    face.bottom = face.top + layout.rowHeight - 1;
    return face;
}

RECT targetAreaRect() { return RECT{0, 0, LONG(layout.clientWidth), layout.keyboardTop - 1}; }

RECT clientAreaRect() { return RECT{0, 0, LONG(layout.clientWidth), LONG(layout.clientHeight)}; }

// The number row is centred; the rows below are staggered by a half, three quarters and a whole pitch.
static void layOutRows() {
    layout.keyPitch = (LONG(layout.clientWidth) - 1) / 13;
    layout.rowOffset[0] = WORD((layout.clientWidth - 13 * DWORD(layout.keyPitch)) >> 1);
    layout.rowOffset[1] = WORD(layout.rowOffset[0] + (layout.keyPitch >> 1));
    layout.rowOffset[2] = WORD(layout.rowOffset[1] + (layout.keyPitch >> 2));
    layout.rowOffset[3] = WORD(layout.rowOffset[0] + layout.keyPitch);
}

void applyLayout(DWORD lParam) {
    DWORD oldWidth = layout.clientWidth;
    layout.clientWidth = LOWORD(lParam);
    layout.clientHeight = HIWORD(lParam);
    if (layout.clientWidth != oldWidth) layOutRows();
    if (backBuffer.bitmap) {
        SelectObject(backBuffer.memoryDC, backBuffer.initialBitmap);
        DeleteObject(backBuffer.bitmap);
    }
    layout.rowHeight = LONG(layout.clientHeight) / 8;
    layout.keyboardTop = LONG(layout.clientHeight) - kKeyboardRows * layout.rowHeight;
    HDC dc = GetDC(app.mainWindow);
    backBuffer.bitmap = CreateCompatibleBitmap(dc, int(layout.clientWidth), int(layout.clientHeight));
    backBuffer.initialBitmap = SelectObject(backBuffer.memoryDC, backBuffer.bitmap);
    ReleaseDC(app.mainWindow, dc);
}

void ensureTargetFont() {
    if (LONG(layout.clientHeight) == layout.targetFontBasis && targetFont) return;
    // The strip leaves the target font selected in the back buffer; a selected font cannot be deleted.
    if (targetFont) {
        SelectObject(backBuffer.memoryDC, defaultFont);
        DeleteObject(targetFont);
    }
    targetFont = makeFont(settings.faces[FaceTarget], layout.keyboardTop - layout.textHeight, 0, FW_HEAVY);
}
