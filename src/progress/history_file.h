// The history file TAVI.HIS beside TAVI.ARE: one line per finished drill, appended at each
// finish and never rewritten. ASCII, CRLF, seven fields separated by tabs:
//   2026-12-20T14:05:09  AZ  26  0  2  5200  5000
// local date and time, drill code, keys typed, characters skipped, misses, time in ms,
// speed in thousandths of a key per second.
#pragma once

#include "platform/win32.h"
#include "progress/history_drills.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kStampLength = 19;  // 2026-12-20T14:05:09
constexpr int kDateLength = 10;   // 2026-12-20
constexpr int kHistoryLineSize = 80;  // the longest line with its CRLF and a NUL, with room to spare

struct HistoryLine {
    char stamp[kStampLength + 1];
    BYTE kind;  // index into drillKinds
    DWORD keys;
    DWORD skips;
    DWORD misses;
    DWORD timeMs;
    uint64_t speed;
};

// The runs of one drill, oldest first, as the progress screen draws them.
struct DrillHistory {
    std::vector<uint64_t> speeds;
    char firstStamp[kStampLength + 1];  // the local date and time of the first run
    char lastStamp[kStampLength + 1];
};
extern DrillHistory drillHistory[kDrillKinds];

// The line with its CRLF and a NUL; returns its length without the NUL.
int formatHistoryLine(const HistoryLine& line, char* out);
// A line without its line end. False for anything this program would not have written,
// including a speed that does not follow from the keys and the time: a line that parses is
// the one formatHistoryLine gives for what it read.
bool parseHistoryLine(const char* text, size_t length, HistoryLine& line);

// Called once by each finish, at the finish: queues the run's line with the time of now.
void queueHistoryLine(DWORD elapsed, uint64_t speed);
bool historyUnsaved();
// Appends the queued lines, under lock, the records' save lock (INVALID_HANDLE_VALUE: it
// fails). A failure keeps them queued for the next try and is told once until one succeeds.
void writeHistoryLines(HANDLE lock);
// Reads the last part of the file into drillHistory; lines that cannot be parsed are skipped.
void loadHistory();
