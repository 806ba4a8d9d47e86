// Placeholder until this file is written; replaced by its owner.
#include "drill/drill_state.h"

LRESULT onKeyDown(WPARAM, LPARAM) { return 0; }
LRESULT onChar(WPARAM, LPARAM) { return 0; }
LRESULT onKeyUp(WPARAM) { return 0; }
LRESULT onTimer() { return 0; }
LRESULT onActivate() { return 0; }
