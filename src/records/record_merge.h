// Merging two sets of records: what another trainer saved and what this one holds.
#pragma once

#include "records/record_file.h"

struct RecordTables {
    HallOfFame tables;
    DWORD rows[kTableSize][kSplitCount];
};

// Enters every entry of other into hallOfFame where the finish would rank it, with its
// split-time row for an A-Z entry; an entry already there is not entered twice, and each
// table keeps its best five. Enables the graph when a present row comes in.
void mergeRecords(const RecordTables& other);
