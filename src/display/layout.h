// Geometry from the client size, the back buffer, fonts and the palette.
#pragma once

#include "platform/win32.h"

struct Layout {
    DWORD clientWidth;
    DWORD clientHeight;
    LONG keyPitch;
    WORD rowOffset[4];
    LONG rowHeight;
    LONG keyboardTop;
    LONG textHeight;
    LONG targetFontBasis;
};
extern Layout layout;

struct BackBuffer {
    HDC memoryDC;
    HBITMAP bitmap;
    HGDIOBJ initialBitmap;
};
extern BackBuffer backBuffer;

extern HFONT defaultFont;
extern HFONT targetFont;

HFONT makeFont(const char* face, int height, int width, int weight);
void usePalette(HDC dc);
RECT keyFaceRect(BYTE virtualKey);
RECT targetAreaRect();
RECT clientAreaRect();
void applyLayout(DWORD lParam);
void ensureTargetFont();
