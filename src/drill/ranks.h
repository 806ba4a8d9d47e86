// The rank table and the speed of a run.
#pragma once

#include "platform/win32.h"

#include <cstdint>

struct RankEntry {
    WORD threshold;  // thousandths of a key per second
    const char* title;
    const char* comment;
};
constexpr int kRankCount = 32;
extern const RankEntry rankTable[kRankCount];

// keys * 1,000,000 / ms in thousandths of a key per second, 0 when ms is 0.
uint64_t runSpeed(DWORD keys, DWORD ms);
const RankEntry& lookupRank(uint64_t speed);
