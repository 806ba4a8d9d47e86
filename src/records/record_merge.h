// Merging two sets of records: what another trainer saved and what this one holds.
#pragma once

#include "records/record_file.h"

struct RecordTables {
    HallOfFame tables;
    DWORD rows[kTableSize][kSplitCount];
};

// The tables as this trainer last read them from the file or wrote them to it: an entry of
// them that memory no longer holds was pushed out here.
extern HallOfFame mergeBase;

// A three-way merge of the file on disk into hallOfFame: every entry of onDisk that is neither
// in mergeBase (so it was there when this trainer last looked, and what memory made of it
// stands) nor in memory came from another trainer, and is entered where the finish would rank
// it, with its split-time row for an A-Z entry; each table keeps its best five. Enables the
// graph when a present row comes in.
void mergeRecords(const RecordTables& onDisk);
