// Where a character is drawn on the JIS keyboard, for the keys that a Windows keyboard layout does not
// place where they are drawn.
#pragma once

#include "platform/win32.h"

// The drawn key of ch: the key whose legend it is, that types it with Shift on the JIS layout, or
// that types it under JIS kana input (a half-width katakana, plain or with Shift). False when no
// drawn key types it.
bool drawnPlaceOf(char ch, int& row, DWORD& column);
// The virtual key of the drawn key at row and column on the JIS layout.
BYTE jisKeyAt(int row, DWORD column);
