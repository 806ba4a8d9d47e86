// The weakness measures of a drawn key.
#include "progress/key_weakness.h"

#include <algorithm>

double missShare(const KeyFigure& key) { return key.expected ? double(key.misses) / key.expected : 0; }

double learnerMeanTime(const KeyFigures& figures) {
    double sum = 0, count = 0;
    for (const KeyFigure& key : figures.keys) {
        sum += double(key.timeSum);
        count += key.timedCount;
    }
    return count ? sum / count : 0;
}

double meanTime(const KeyFigure& key) { return key.timedCount ? double(key.timeSum) / key.timedCount : 0; }

double slowness(const KeyFigure& key, double learnerMean) {
    if (!key.timedCount || learnerMean <= 0) return 0;
    return std::clamp(meanTime(key) / learnerMean - 1, 0.0, 1.0);
}

double weakness(const KeyFigure& key, double learnerMean) {
    if (!key.expected) return 1;
    return std::max(missShare(key), slowness(key, learnerMean));
}
