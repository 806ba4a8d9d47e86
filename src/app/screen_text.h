// What the window shows, in words, for screen readers: each screen's drawing gives its name and its
// lines as a sighted learner reads them, and the layer hears of it only when it changed.
#pragma once

#include "platform/win32.h"

// Starts the words of the screen now drawn; name says what it is ("A から Z", "結果").
void describeScreen(const char* name, int length = -1);
// One line of what it shows; a line that no longer fits is left out whole.
void describeLine(const char* text, int length = -1);
// Starts the words of a screen named by its menu item ("グラフ").
void describeScreenOf(WORD command);
// Hands the words to the layer, unless they are what it already has.
void tellScreenReaders();
