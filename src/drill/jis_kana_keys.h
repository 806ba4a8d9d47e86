// The keys of the JIS kana layout, for Windows keyboard layouts that type no kana.
#pragma once

#include "platform/win32.h"

// The virtual key of the drawn key that types ch under JIS kana input (a half-width
// katakana, plain or with Shift), or that types ch in the drawn rows ('\\' is the yen
// key, '_' the ro key); 0 when no drawn key types it.
BYTE jisKanaKeyOf(char ch);
// The virtual key of the drawn key at row and column on the JIS layout.
BYTE jisKeyAt(int row, DWORD column);
