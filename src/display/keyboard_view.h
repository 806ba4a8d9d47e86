// The drill screen in the back buffer: keyboard, strip, bar and counter.
#pragma once

#include "platform/win32.h"

struct Counter {
    char text[12];
    int length;
    int width;
};
extern Counter counter;

void drawKeyboard();
// What each key face is filled with, and that brush's colour, which the legends are drawn against.
struct KeyFaces {
    HBRUSH brushes[4][13];
    COLORREF colours[4][13];
};
// The faces of the drill screen: each key in its finger colour.
void fingerFaces(KeyFaces& faces);
// The keyboard part of the drill screen: the separator line, the row margins, and every key outlined
// and filled with its face, with its legends when they are switched on. The drill screen passes the
// finger colours; the weak-key map its tints.
void drawKeyboardView(const KeyFaces& faces);
void updateCounter();
void drawProgressBar();
void drawTargetArea();
// The strip's background as it is now: the window colour, or PushKey's while a miss shows.
COLORREF stripColour();
