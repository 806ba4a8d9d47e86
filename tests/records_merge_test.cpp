// Two trainers saving into one folder: each save, under the lock, merges what the file on
// disk holds, so every entry that ranks is kept; a damaged file is set aside, never replaced;
// rows past the last A-Z entry stay.
#include "held_lock.h"
#include "records_fixture.h"
#include "records_snapshot.h"

#include "records/record_file.h"
#include "records/record_merge.h"
#include "resources/resource_ids.h"


#include <cstring>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

struct Run {
    const char* name;
    DWORD ms;  // with 26 keys and no misses, a shorter time ranks higher
    WORD keys = 26;
    WORD misses = 0;
};

// The tables hold exactly these runs, best first; each A-Z run with a row of its own (element
// 24 is its time, so a row shows whose it is).
void holdRuns(const std::vector<Run>& atoz, const std::vector<Run>& other) {
    forgetRecords();
    auto fill = [](HallOfFameEntry* entries, const std::vector<Run>& runs) {
        for (size_t i = 0; i < runs.size(); ++i) {
            std::strcpy(entries[i].name, runs[i].name);
            entries[i].keyCount = runs[i].keys;
            entries[i].timeMs = runs[i].ms;
            entries[i].missCount = runs[i].misses;
            entries[i].checkValue = entryCheck(entries[i]);
        }
    };
    fill(hallOfFame.atoz, atoz);
    fill(hallOfFame.other, other);
    for (size_t i = 0; i < atoz.size(); ++i)
        for (int j = 0; j < 25; ++j) splitRows[i][j] = atoz[i].ms * DWORD(j + 1) / 25;
}

Names namesOf(const HallOfFameEntry* entries) {
    Names names;
    for (int slot = 0; slot < kTableSize && entries[slot].name[0]; ++slot) names.push_back(entries[slot].name);
    return names;
}

class MergedSaves : public RecordsTest {
protected:

    // What the next start finds.
    static void reload() {
        forgetRecords();
        loadRecords();
    }

};

struct MergeCase {
    const char* name;
    std::vector<Run> firstAtoz, firstOther, secondAtoz, secondOther;
    Names atoz, other;  // the file afterwards, best first
};

const MergeCase kMergeCases[] = {
    {"each keeps the other's entries", {{"A1", 5000}}, {{"L1", 9000}}, {{"B1", 4000}}, {{"L2", 9500}},
     {"B1", "A1"}, {"L1", "L2"}},
    {"an entry both hold is kept once", {{"SAME", 5000}, {"A1", 6000}}, {}, {{"B1", 4500}, {"SAME", 5000}}, {},
     {"B1", "SAME", "A1"}, {}},
    {"a full table keeps the best five",
     {{"A1", 3000}, {"A2", 5000}, {"A3", 7000}, {"A4", 9000}, {"A5", 11000}}, {},
     {{"B1", 4000}, {"B2", 6000}, {"B3", 12000}}, {},
     {"A1", "B1", "A2", "B2", "A3"}, {}},
};

// Both orders: the first trainer saves, then the second (which never loaded the first's file).
TEST_F(MergedSaves, EveryRankingEntryOfBothTrainersIsKept) {
    for (const MergeCase& c : kMergeCases) {
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (swapped ? ", second saves first" : ""));
            fs::remove(records());
            holdRuns(swapped ? c.secondAtoz : c.firstAtoz, swapped ? c.secondOther : c.firstOther);
            saveRecords();
            holdRuns(swapped ? c.firstAtoz : c.secondAtoz, swapped ? c.firstOther : c.secondOther);
            saveRecords();
            EXPECT_TRUE(headless::messageBoxes().empty());
            const Records inMemory = currentRecords();
            reload();
            EXPECT_EQ(namesOf(hallOfFame.atoz), c.atoz);
            EXPECT_EQ(namesOf(hallOfFame.other), c.other);
            for (int slot = 0; slot < kTableSize && hallOfFame.atoz[slot].name[0]; ++slot) {
                const auto timeMs = hallOfFame.atoz[slot].timeMs;  // packed: read by value
                EXPECT_EQ(splitRows[slot][24], timeMs) << "row " << slot << " is its entry's";
            }
            if (c.atoz.size() < size_t(kTableSize)) {
                EXPECT_FALSE(rowPresent(int(c.atoz.size())));
            }
            EXPECT_EQ(memcmp(&inMemory.tables, &hallOfFame, sizeof hallOfFame), 0) << "memory holds what was saved";
        }
    }
}

// A merge that brings in a present row enables the graph.
TEST_F(MergedSaves, RowFromTheOtherTrainerEnablesTheGraph) {
    start();
    holdRuns({{"THEIRS", 5000}}, {});
    saveRecords();
    holdRuns({}, {{"MINE", 9000}});
    saveRecords();
    EXPECT_TRUE(app.graphAvailable);
    EXPECT_FALSE(GetMenuState(GetMenu(app.mainWindow), IDM_GRAPH, MF_BYCOMMAND) & MF_GRAYED);
}

// While another trainer holds the lock, a save waits, and then merges what that one wrote.
TEST_F(MergedSaves, SaveWaitsForTheLockAndReadsTheFileAfterIt) {
    holdRuns({{"THEIRS", 5000}}, {});
    saveRecords();
    std::ifstream saved(records(), std::ios::binary);
    const std::string theirs((std::istreambuf_iterator<char>(saved)), {});
    fs::remove(records());

    HeldLock other(path_);
    ASSERT_TRUE(other.held());
    int waits = 0;
    headless::onInputWait([&] {
        if (++waits < 3) return;
        std::ofstream(records(), std::ios::binary) << theirs;
        other.release();
    });
    holdRuns({{"MINE", 4000}}, {});
    headless::clearLogs();
    saveRecords();
    EXPECT_GE(waits, 3) << "the save did not wait for the lock";
    EXPECT_TRUE(headless::messageBoxes().empty());
    reload();
    EXPECT_EQ(namesOf(hallOfFame.atoz), (Names{"MINE", "THEIRS"}));
}

// E4 and E5 are as fast as each other, and by the finish's tie rule each would go before the
// other: the rule ranks a new run against a table, not two entries. So a save ranks only what
// another trainer added: an entry the new run pushed out here stays out, and the other
// trainer's new run keeps the place its own finish gave it.
TEST_F(MergedSaves, AnEntryPushedOutStaysOut) {
    const std::vector<::Run> before = {
        {"X1", 5000}, {"X2", 6000}, {"X3", 7000}, {"E4", 10000, 20, 0}, {"E5", 15000, 30, 3}};
    const Names after = {"NEW", "X1", "X2", "X3", "E4"};
    // A best run, entered at place 0 as the finish enters it: E5 drops out.
    const auto finishBestRun = [] {
        const HallOfFame base = mergeBase;
        HallOfFameEntry rest[kTableSize];
        memcpy(rest, hallOfFame.other, sizeof rest);
        holdRuns({}, {{"NEW", 4000}});
        memcpy(&hallOfFame.other[1], rest, 4 * sizeof rest[0]);
        mergeBase = base;
    };
    for (bool here : {true, false}) {
        SCOPED_TRACE(here ? "the new run was made here" : "the new run came from the other trainer");
        fs::remove(records());
        holdRuns({}, before);
        saveRecords();  // both trainers have read this file
        const HallOfFame mine = hallOfFame;
        const HallOfFame base = mergeBase;
        finishBestRun();
        if (!here) {  // the other trainer's finish and save; this one still holds what it read
            saveRecords();
            hallOfFame = mine;
            mergeBase = base;
        }
        headless::clearLogs();
        saveRecords();
        EXPECT_TRUE(headless::messageBoxes().empty());
        EXPECT_EQ(namesOf(hallOfFame.other), after) << "in memory";
        reload();
        EXPECT_EQ(namesOf(hallOfFame.other), after) << "in the file";
    }
}

std::string bytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

// A file that fails its signature check is moved aside at the first save, never replaced:
// TAVI.ARE.bad, then TAVI.ARE.bad2 for the next one.
TEST_F(MergedSaves, DamagedFileIsKeptAside) {
    const std::string damaged[] = {"XA10 first damaged file", "TB10 second"};
    const char* aside[] = {"TAVI.ARE.bad", "TAVI.ARE.bad2"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(aside[i]);
        std::ofstream(records(), std::ios::binary) << damaged[i];
        headless::clearLogs();
        reload();
        ASSERT_EQ(headless::messageBoxes().size(), 1u);
        EXPECT_EQ(headless::messageBoxes()[0].text, "シグネチャ異常");
        holdRuns({{"NEW", 4000}}, {});
        headless::clearLogs();
        saveRecords();
        EXPECT_TRUE(headless::messageBoxes().empty());
        EXPECT_EQ(bytesOf(directory() / aside[i]), damaged[i]);
        reload();
        EXPECT_EQ(namesOf(hallOfFame.atoz), Names{"NEW"});
    }
    EXPECT_EQ(bytesOf(directory() / "TAVI.ARE.bad"), damaged[0]) << "the first copy stays";
}

// When the damaged file cannot be moved aside, the save fails and says so; the file stays.
TEST_F(MergedSaves, DamagedFileThatCannotBeMovedIsNotReplaced) {
    std::ofstream(records(), std::ios::binary) << "damaged";
    holdRuns({{"NEW", 4000}}, {});
    headless::injectFileFault(headless::FileCall::Move, 1, headless::FileFault::Fail);
    saveRecords();
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "歴代の記録を保存できません");
    EXPECT_EQ(bytesOf(records()), "damaged");
    EXPECT_FALSE(fs::exists(directory() / "TAVI.ARE.bad"));
    EXPECT_EQ(namesOf(hallOfFame.atoz), Names{"NEW"}) << "the records stay in memory";
}

// A file whose rows go past its A-Z entries keeps them all at load, and they are saved again.
TEST_F(MergedSaves, RowsPastTheEntriesAreKept) {
    holdRuns({{"ONE", 5000}, {"TWO", 6000}, {"THREE", 7000}}, {});
    std::memset(&hallOfFame.atoz[1], 0, 2 * sizeof(HallOfFameEntry));  // one entry, three rows
    saveRecords();
    reload();
    EXPECT_EQ(namesOf(hallOfFame.atoz), Names{"ONE"});
    for (int row = 0; row < 3; ++row) EXPECT_EQ(splitRows[row][24], DWORD(5000 + 1000 * row)) << "row " << row;
    EXPECT_FALSE(rowPresent(3));
    EXPECT_TRUE(app.graphAvailable);
}

}  // namespace
