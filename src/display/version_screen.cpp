// Placeholder until this file is written; replaced by its owner.
#include "display/version_screen.h"

void drawVersionScreen() {}
