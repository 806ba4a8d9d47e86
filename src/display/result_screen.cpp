// Placeholder until this file is written; replaced by its owner.
#include "display/result_screen.h"

void drawResultScreen() {}
