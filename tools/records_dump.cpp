// Prints a record file as the program itself reads it: both hall-of-fame
// tables and the split-time rows, one line each, for end-to-end tests.
//
//   records_dump PATH
//
// Runs the program's own loadRecords on the headless layer; a message box the
// load shows is printed to stderr.
#include "app/application.h"
#include "platform/emu/emu.h"
#include "platform/headless/headless.h"
#include "records/record_file.h"

#include <cstdio>

namespace {

void printTable(const char* label, const HallOfFameEntry* entries) {
    for (int slot = 0; slot < kTableSize && entries[slot].name[0]; ++slot) {
        const HallOfFameEntry& e = entries[slot];
        printf("%s %d \"%s\" keys %u time %u misses %u check %u\n", label, slot, emu::cp932ToUtf8(e.name).c_str(),
               unsigned(e.keyCount), unsigned(e.timeMs), unsigned(e.missCount), unsigned(e.checkValue));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: records_dump PATH\n");
        return 2;
    }
    headless::install();
    app.recordPath = argv[1];
    loadRecords();
    for (const headless::MessageBoxCall& box : headless::messageBoxes())
        fprintf(stderr, "message box \"%s\" caption \"%s\"\n", emu::cp932ToUtf8(box.text).c_str(),
                emu::cp932ToUtf8(box.caption).c_str());
    printTable("atoz", hallOfFame.atoz);
    printTable("other", hallOfFame.other);
    for (int row = 0; row < kTableSize; ++row) {
        if (!rowPresent(row)) continue;
        printf("row %d", row);
        for (int j = 0; j < kSplitCount - 1; ++j) printf(" %u", unsigned(splitRows[row][j]));
        printf("\n");
    }
    printf("graph %d\n", int(app.graphAvailable));
    return 0;
}
