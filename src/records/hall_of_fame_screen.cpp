// Placeholder until this file is written; replaced by its owner.
#include "records/hall_of_fame_screen.h"

void drawHallOfFame(int) {}
