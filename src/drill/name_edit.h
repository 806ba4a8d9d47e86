// The name box of the name dialog, which takes keys only from the moment the dialog is shown.
#pragma once

#include "platform/win32.h"

// From now on, a key that was already down when the dialog came (a typist still holding the drill's
// last key) types nothing into edit with its auto-repeats, until it is let go and struck again.
void ignoreHeldKeys(HWND edit);
