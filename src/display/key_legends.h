// The legends of the key faces (設定 › キーの文字): each key's character top left, the ro key's two
// (it types "\" and "_"), and its kana bottom right, in black or white, whichever reads on the face.
#pragma once

#include "platform/win32.h"

// The legend font of the present layout, made again only when the row height changes; nullptr while
// the legends are off or the keys are too small to hold a readable one.
HFONT legendFont();
// Draws on dc, which holds the legend font, in transparent mode.
void drawKeyLegends(HDC dc, int row, int column, const RECT& face, COLORREF faceColour);
// A keystroke's fill on the window covered the legends of this key: they go over the fill again.
void drawLegendsOnFill(HDC dc, BYTE virtualKey, COLORREF fill);
// At the window's end, with the font selected nowhere.
void deleteLegendFont();
