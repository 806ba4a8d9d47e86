// Placeholder until this file is written; replaced by its owner.
#include "display/layout.h"

Layout layout;
BackBuffer backBuffer;
HFONT defaultFont;
HFONT targetFont;
HFONT makeFont(const char*, int, int, int) { return nullptr; }
void usePalette(HDC) {}
RECT keyFaceRect(BYTE) { return RECT{}; }
RECT targetAreaRect() { return RECT{}; }
RECT clientAreaRect() { return RECT{}; }
void applyLayout(DWORD) {}
void ensureTargetFont() {}
