// How weak a drawn key is, from its figures: its share of misses, and how much slower than the
// learner's own mean its right strokes are. Both run from 0 (nothing to mend) to 1 (as weak as a
// key can be shown); the weak-key map tints by them and the weak-key drill draws by them.
#pragma once

#include "progress/key_figures.h"

// Misses over strokes expected; 0 for a key never expected.
double missShare(const KeyFigure& key);
// The mean time of the timed right strokes over all keys, in ms; 0 when none was timed.
double learnerMeanTime(const KeyFigures& figures);
// The key's mean time in ms; 0 when it has no timed stroke.
double meanTime(const KeyFigure& key);
// 0 at or below the learner's mean, 1 at twice it or slower.
double slowness(const KeyFigure& key, double learnerMean);
// The larger of the two, and 1 for a key never practised: that is as weak as it gets.
double weakness(const KeyFigure& key, double learnerMean);
