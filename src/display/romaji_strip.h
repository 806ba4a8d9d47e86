// The strip of a romaji drill: the entry's 表記 large, its よみ below it, and the romaji guide.
#pragma once

#include "platform/win32.h"

// Draws the entry in hand into area of the back buffer, over the strip's background.
void drawRomajiStrip(const RECT& area);
// The strip in words for screen readers: 表記, よみ and the guide's line.
void describeRomajiStrip();
// The guide's colour for the letters typed: between the text and the window colour, set apart from
// the rest of the spelling in the text colour, and clear on the strip as it is now, red after a miss
// included.
COLORREF romajiTypedColour();
// The fonts kept for the entry in hand; at the window's end.
void releaseRomajiStrip();
