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
// The keyboard part of the drill screen: the separator line, the row margins, and every key outlined
// and filled with faces[row][column], with its legends when they are switched on. The drill screen
// passes the finger colours; the weak-key map its tints.
void drawKeyboardView(const HBRUSH faces[4][13]);
void updateCounter();
void drawProgressBar();
void drawTargetArea();
