// Merging the records of two trainers that save into one folder.
#include "records/record_merge.h"

#include "app/application.h"
#include "drill/finish.h"
#include "drill/ranks.h"
#include "resources/resource_ids.h"

#include <cstring>

HallOfFame mergeBase;

namespace {

bool holds(const HallOfFameEntry* entries, const HallOfFameEntry& entry) {
    for (int slot = 0; slot < kTableSize && entries[slot].name[0]; ++slot)
        if (memcmp(&entries[slot], &entry, sizeof entry) == 0) return true;
    return false;
}

// Enters the new entries of the table from into entries; rows: from's rows, into splitRows, or
// nullptr. Only new entries are ranked, as their own finish ranked them: the tie rule orders a
// new run against a table, not any two entries, so ranking the others again could reorder them.
void mergeTable(HallOfFameEntry* entries, const HallOfFameEntry* base, const HallOfFameEntry* from,
                const DWORD (*rows)[kSplitCount]) {
    for (int slot = 0; slot < kTableSize && from[slot].name[0]; ++slot) {
        const HallOfFameEntry& entry = from[slot];
        if (holds(base, entry) || holds(entries, entry)) continue;
        int place = findPlace(entries, runSpeed(entry.keyCount, entry.timeMs), entry.keyCount, entry.missCount);
        if (place == kNoPlace) continue;
        memmove(&entries[place + 1], &entries[place], (kTableSize - 1 - place) * sizeof entries[0]);
        entries[place] = entry;
        if (!rows) continue;
        memmove(splitRows[place + 1], splitRows[place], (kTableSize - 1 - place) * sizeof splitRows[0]);
        memcpy(splitRows[place], rows[slot], sizeof splitRows[0]);
    }
}

}  // namespace

void mergeRecords(const RecordTables& onDisk) {
    mergeTable(hallOfFame.atoz, mergeBase.atoz, onDisk.tables.atoz, onDisk.rows);
    mergeTable(hallOfFame.other, mergeBase.other, onDisk.tables.other, nullptr);
    for (int row = 0; row < kTableSize && !app.graphAvailable; ++row) {
        if (!rowPresent(row)) continue;
        app.graphAvailable = 1;
        if (app.mainWindow) EnableMenuItem(GetMenu(app.mainWindow), IDM_GRAPH, MF_ENABLED);
    }
}
