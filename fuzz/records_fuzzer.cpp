// Any bytes as TAVI.ARE through the program's loader. Besides not faulting, the loader must leave
// records that its own file format can hold, and what it loaded must survive a save and a second
// load unchanged.
#include "scratch_directory.h"
#include "records_snapshot.h"

#include "app/application.h"
#include "platform/headless/headless.h"
#include "records/record_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string recordPath;

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "records_fuzzer: %s\n", what);
    std::abort();
}

bool allZero(const void* bytes, size_t length) {
    const BYTE* p = static_cast<const BYTE*>(bytes);
    for (size_t i = 0; i < length; ++i)
        if (p[i]) return false;
    return true;
}

// Filled slots stand from slot 0, each with a terminated name, zeros after it and a matching check
// value; the free slots after them are zero. Returns the number of filled slots.
int checkTable(const HallOfFameEntry* entries) {
    int filled = 0;
    while (filled < kTableSize && entries[filled].name[0]) ++filled;
    for (int slot = 0; slot < filled; ++slot) {
        const HallOfFameEntry& entry = entries[slot];
        const size_t length = strnlen(entry.name, sizeof entry.name);
        if (length == sizeof entry.name) finding("a name without its terminator");
        if (!allZero(entry.name + length, sizeof entry.name - length)) finding("bytes after a name's terminator");
        if (entryCheck(entry) != entry.checkValue) finding("an entry kept with a wrong check value");
    }
    for (int slot = filled; slot < kTableSize; ++slot)
        if (!allZero(&entries[slot], sizeof entries[slot])) finding("a free slot that is not zero");
    return filled;
}

// The present rows from row 0 up to the first absent one: all that a saved file holds.
int savedRowCount() {
    int rows = 0;
    while (rows < kTableSize && rowPresent(rows)) ++rows;
    return rows;
}

// Rows past the last A-Z entry are kept as the file holds them.
void checkLoaded(const uint8_t* data, size_t size) {
    checkTable(hallOfFame.atoz);
    checkTable(hallOfFame.other);
    bool anyPresent = false;
    for (int row = 0; row < kTableSize; ++row) {
        if (splitRows[row][kSplitCount - 1] != 0) finding("a row with its unused last element set");
        anyPresent = anyPresent || rowPresent(row);
    }
    if (bool(app.graphAvailable) != anyPresent) finding("graphAvailable disagrees with the rows");
    const bool badSignature = size != 0 && (size < 4 || memcmp(data, "TA10", 4) != 0);
    if (headless::messageBoxes().size() != (badSignature ? 1u : 0u)) finding("a message box where none is due");
}

// The save merges the file it was loaded from, which must change nothing; a damaged file is
// moved aside first, and that copy goes so that the next input starts from an empty folder.
void checkRoundTrip(const Records& loaded, BYTE key) {
    headless::clearLogs();
    headless::setTime(0x5A5A0000u | key);  // the key byte of the save
    saveRecords();
    std::remove((recordPath + ".bad").c_str());
    if (!headless::messageBoxes().empty()) finding("saving the loaded records failed");
    forgetRecords();
    loadRecords();
    if (!headless::messageBoxes().empty()) finding("a saved file did not load quietly");
    if (memcmp(&loaded.tables, &hallOfFame, sizeof hallOfFame) != 0)
        finding("the tables changed on the way through the file");
    // A row after an absent one, or the decoded start of a row cut short, is not saved.
    const int kept = savedRowCount();
    bool rowsKept = memcmp(loaded.rows, splitRows, kept * sizeof splitRows[0]) == 0;
    rowsKept = rowsKept && allZero(&splitRows[0][0] + kept * kSplitCount, (kTableSize - kept) * sizeof splitRows[0]);
    if (!rowsKept) finding("the rows changed on the way through the file");
    if (bool(app.graphAvailable) != (kept > 0)) finding("graphAvailable wrong after the second load");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    headless::install();
    recordPath = makeScratchDirectory() + "/TAVI.ARE";
    app.recordPath = recordPath.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeWholeFile(recordPath, data, size);
    headless::clearLogs();
    forgetRecords();
    loadRecords();
    checkLoaded(data, size);
    const Records loaded = currentRecords();
    checkRoundTrip(loaded, size ? data[size - 1] : 0);
    return 0;
}
