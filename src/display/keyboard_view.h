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
void updateCounter();
void drawProgressBar();
void drawTargetArea();
