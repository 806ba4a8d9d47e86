#pragma once

#include "platform/win32.h"

void drawGraph();
// The graphs' common start: the palette saved and realised, the caption font and colour, the
// background filled. The caller ends with RestoreDC(dc, -1).
void beginGraphDrawing(HDC dc);
