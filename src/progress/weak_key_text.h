// The text of the weak-key drill: characters drawn more often the weaker their key is.
#pragma once

#include "platform/win32.h"

constexpr int kWeakKeyTextLength = 100;

// An index from 0 to count - 1, each with the share weights[i] / (sum of weights) of the
// program's random sequence; the sum must be 1 to 32767.
int drawWeighted(const WORD* weights, int count);
// The draw weight of a key with this weakness (0 to 1): 10 for a key with nothing to mend, up to
// 100, ten times as often, for the weakest and for a key never practised.
WORD weightOfWeakness(double weakness);
// length characters and a NUL: the capitals A to Z, or with kana the kana of the 48 drawn keys,
// each weighted by its key's weakness over keyTotals.
void makeWeakKeyText(char* text, int length, bool kana);

// The characters of the weakest practised keys the text draws from, weakest first, at most `most`
// of them: only those drawn more often than a key with nothing to mend (a key never practised is
// drawn as often as the weakest, but it is not known to be weak). Returns how many.
int weakestCharacters(bool kana, char* out, int most);
