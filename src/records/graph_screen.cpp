// Placeholder until this file is written; replaced by its owner.
#include "records/graph_screen.h"

void drawGraph() {}
