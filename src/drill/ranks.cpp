// Placeholder until this file is written; replaced by its owner.
#include "drill/ranks.h"

const RankEntry rankTable[kRankCount] = {};
uint64_t runSpeed(DWORD keys, DWORD ms) { return ms ? uint64_t(keys) * 1000000u / ms : 0; }
const RankEntry& lookupRank(uint64_t) { return rankTable[kRankCount - 1]; }
