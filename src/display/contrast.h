// Colours for the texts and marks this program draws on colours it does not choose (the key faces
// of the settings, the window colour of the desktop's theme), measured by WCAG's contrast ratio so
// that they read in a light theme and a dark one alike.
#pragma once

#include "platform/win32.h"

// What text needs to be read with ease: WCAG's bar for normal text.
constexpr double kReadableContrast = 4.5;

// From 1 (the same luminance) to 21 (black on white); the order of the two does not matter.
double contrastRatio(COLORREF a, COLORREF b);
// Black or white, whichever stands out more: at least 4.58 to 1 on any background.
COLORREF inkOn(COLORREF background);
// wanted itself when it reads on background; otherwise wanted taken towards black or white (the
// one that stands out more) as far as it must go to read, so that it keeps as much of its hue.
COLORREF readableOn(COLORREF wanted, COLORREF background);
// A line that stays in the background, as a grid does: the background taken a little towards the
// ink, far enough to be seen and not so far that it competes with what is drawn over it.
COLORREF faintOn(COLORREF background);
