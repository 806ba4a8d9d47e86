// Placeholder until this file is written; replaced by its owner.
#include "display/keyboard_view.h"

Counter counter;
void drawKeyboard() {}
void updateCounter() {}
void drawProgressBar() {}
void drawTargetArea() {}
