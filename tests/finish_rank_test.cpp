// The rank table, the speed of a run and the search for its hall-of-fame place.
#include "drill/finish.h"
#include "drill/ranks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Ranks, SpeedsFindTheirRow) {
    struct Case {
        const char* name;
        uint64_t speed;
        int row;  // 1 to 32, from the top of the table
    };
    const Case cases[] = {
        {"exactly the top threshold", 13000, 1},
        {"just below it", 12999, 2},
        {"far beyond 32 bits", uint64_t(1) << 40, 1},
        {"6666, not 6600", 6666, 14},
        {"just below 6666", 6665, 15},
        {"333, not 300", 333, 30},
        {"exactly 150", 150, 31},
        {"below 150", 149, 32},
        {"zero", 0, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(&lookupRank(c.speed) - rankTable + 1, c.row);
    }
    EXPECT_STREQ(rankTable[kRankCount - 1].title, "おまえには失望した");
    EXPECT_EQ(rankTable[kRankCount - 1].threshold, 0);
}

TEST(Ranks, ThresholdsFallStrictly) {
    for (int row = 1; row < kRankCount; ++row) EXPECT_LT(rankTable[row].threshold, rankTable[row - 1].threshold);
}

TEST(Ranks, RunSpeedInThousandthsOfAKeyPerSecond) {
    struct Case {
        const char* name;
        DWORD keys, ms;
        uint64_t speed;
    };
    const Case cases[] = {
        {"20 keys in 10.5 s", 20, 10500, 1904},
        {"26 keys in 5234 ms", 26, 5234, 4967},
        {"no time", 26, 0, 0},
        {"a product past 32 bits", 5000, 1000, 5000000},
        {"the most keys in one millisecond", 65535, 1, 65535000000ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runSpeed(c.keys, c.ms), c.speed);
    }
}

HallOfFameEntry entry(const char* name, WORD keys, DWORD ms, WORD misses) {
    HallOfFameEntry e{};
    std::strcpy(e.name, name);
    e.keyCount = keys;
    e.timeMs = ms;
    e.missCount = misses;
    return e;
}

TEST(Ranks, PlaceSearchWithItsTieRules) {
    // Speeds 3000, 2500, 2000 (with 2 misses), 1500, 1000.
    const HallOfFameEntry full[kTableSize] = {entry("a", 30, 10000, 0), entry("b", 25, 10000, 0),
                                              entry("c", 20, 10000, 2), entry("d", 15, 10000, 0),
                                              entry("e", 10, 10000, 0)};
    const HallOfFameEntry three[kTableSize] = {entry("a", 30, 10000, 0), entry("b", 25, 10000, 0),
                                               entry("c", 20, 10000, 2)};
    const HallOfFameEntry empty[kTableSize] = {};
    struct Case {
        const char* name;
        const HallOfFameEntry* table;
        uint64_t speed;
        WORD keys, misses;
        int place;
    };
    const Case cases[] = {
        {"faster than the best", full, 3001, 30, 0, 0},
        {"as fast as index 2 with fewer misses", full, 2000, 20, 1, 2},
        {"as fast with more misses but more keys", full, 2000, 40, 3, 2},
        {"as fast with equal misses and keys goes after", full, 2000, 20, 2, 3},
        {"as fast as the last, no tie won", full, 1000, 10, 0, kNoPlace},
        {"slower than all five", full, 999, 10, 0, kNoPlace},
        {"a free slot takes a slow run", three, 1, 1, 9, 3},
        {"an empty table takes even speed 0", empty, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findPlace(c.table, c.speed, c.keys, c.misses), c.place);
    }
}

}  // namespace
