// The history file TAVI.HIS: appending a line at each finish, reading them all for the progress screen.
#include "progress/history_file.h"

#include "app/application.h"
#include "drill/ranks.h"
#include "records/atomic_save.h"

#include <cstring>

DrillHistory drillHistory[kDrillKinds];

namespace {

constexpr int kFieldCount = 7;
constexpr int kMaxDigits = 20;  // 2^64 - 1 has 20
constexpr DWORD kReadChunk = 64 * 1024;
// Lines kept while the file cannot be written; a line that does not fit is lost.
constexpr DWORD kPendingSize = 64 * kHistoryLineSize;

struct HistoryState {
    char* path;  // TAVI.HIS beside TAVI.ARE, made at the first use
    char pending[kPendingSize];
    DWORD pendingLength;
    BYTE failureTold;  // one message box per program run, however often it fails
};
HistoryState historyState;

// The record path with its extension ARE turned into HIS.
const char* historyPath() {
    if (!historyState.path && app.recordPath) {
        const int length = lstrlenA(app.recordPath);
        historyState.path = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, SIZE_T(length) + 1));
        if (historyState.path) {
            std::memcpy(historyState.path, app.recordPath, SIZE_T(length) + 1);
            std::memcpy(historyState.path + length - 3, "HIS", 3);
        }
    }
    return historyState.path;
}

char* putDecimal(char* out, uint64_t value) {
    char digits[kMaxDigits];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value);
    while (count) *out++ = digits[--count];
    return out;
}

// Decimal digits as the program writes them: no sign, no leading zero.
bool parseNumber(const char* text, size_t length, uint64_t max, uint64_t& value) {
    if (length == 0 || length > size_t(kMaxDigits) || (length > 1 && text[0] == '0')) return false;
    value = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        const uint64_t digit = uint64_t(text[i] - '0');
        if (value > (max - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

// Two digits at text within low..high.
bool twoDigits(const char* text, int low, int high) {
    if (text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') return false;
    const int value = (text[0] - '0') * 10 + (text[1] - '0');
    return value >= low && value <= high;
}

// 2026-12-20T14:05:09, with the month, day, hour, minute and second in their ranges.
bool parseStamp(const char* text, size_t length) {
    if (length != size_t(kStampLength)) return false;
    for (int i = 0; i < 4; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':' && text[16] == ':' &&
           twoDigits(text + 5, 1, 12) && twoDigits(text + 8, 1, 31) && twoDigits(text + 11, 0, 23) &&
           twoDigits(text + 14, 0, 59) && twoDigits(text + 17, 0, 59);
}

bool writeAll(HANDLE file, const void* bytes, DWORD length) {
    DWORD written = 0;
    return WriteFile(file, bytes, length, &written, nullptr) && written == length;
}

// Writes the pending lines; the ones that reached the file whole leave the queue, so a retry
// does not write them twice.
bool writeLines(HANDLE file) {
    DWORD written = 0;
    const bool whole = WriteFile(file, historyState.pending, historyState.pendingLength, &written, nullptr) &&
                       written == historyState.pendingLength;
    DWORD done = whole ? written : 0;
    if (!whole)
        for (DWORD i = written < historyState.pendingLength ? written : 0; i > 0; --i)
            if (historyState.pending[i - 1] == '\n') {
                done = i;
                break;
            }
    std::memmove(historyState.pending, historyState.pending + done, historyState.pendingLength - done);
    historyState.pendingLength -= done;
    return whole;
}

// Appends the pending lines. A line cut short by an earlier failed write is ended first,
// so that it cannot swallow the first line written now.
bool writePending() {
    const char* path = historyPath();
    if (!path) return false;
    const HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // One byte before the end: an empty file refuses the move and stays at 0, its end.
    LONG high = -1;
    const bool hasBytes = SetFilePointer(file, -1, &high, FILE_END) != INVALID_SET_FILE_POINTER;
    char last = '\n';
    DWORD got = 0;
    bool written = !hasBytes || (ReadFile(file, &last, 1, &got, nullptr) && got == 1);
    if (written && last != '\n') written = writeAll(file, "\r\n", 2);
    if (written) written = writeLines(file);
    written = FlushFileBuffers(file) && written;
    written = CloseHandle(file) && written;
    return written;
}

// A line, its CRLF taken off; a line this program did not write is passed over.
void takeLine(const char* text, size_t length) {
    if (length && text[length - 1] == '\r') --length;
    HistoryLine line;
    if (!parseHistoryLine(text, length, line)) return;
    DrillHistory& runs = drillHistory[line.kind];
    if (runs.speeds.empty()) std::memcpy(runs.firstDate, line.stamp, kDateLength);
    std::memcpy(runs.lastDate, line.stamp, kDateLength);
    runs.speeds.push_back(line.speed);
}

}  // namespace

int formatHistoryLine(const HistoryLine& line, char* out) {
    char* p = out;
    std::memcpy(p, line.stamp, kStampLength);
    p += kStampLength;
    *p++ = '\t';
    *p++ = drillKinds[line.kind].code[0];
    *p++ = drillKinds[line.kind].code[1];
    const uint64_t numbers[] = {line.keys, line.skips, line.misses, line.timeMs, line.speed};
    for (uint64_t number : numbers) {
        *p++ = '\t';
        p = putDecimal(p, number);
    }
    *p++ = '\r';
    *p++ = '\n';
    *p = 0;
    return int(p - out);
}

bool parseHistoryLine(const char* text, size_t length, HistoryLine& line) {
    const char* fields[kFieldCount];
    size_t lengths[kFieldCount];
    size_t start = 0;
    for (int f = 0; f < kFieldCount; ++f) {
        const void* tab = start <= length ? std::memchr(text + start, '\t', length - start) : nullptr;
        const size_t end = tab ? size_t(static_cast<const char*>(tab) - text) : length;
        if ((f == kFieldCount - 1) != (tab == nullptr)) return false;  // exactly seven fields
        fields[f] = text + start;
        lengths[f] = end - start;
        start = end + 1;
    }
    if (!parseStamp(fields[0], lengths[0]) || lengths[1] != 2) return false;
    const int kind = drillKindOfCode(fields[1]);
    uint64_t keys, skips, misses, timeMs;
    if (kind < 0 || !parseNumber(fields[2], lengths[2], 0xFFFF, keys) ||
        !parseNumber(fields[3], lengths[3], 0xFFFF, skips) || !parseNumber(fields[4], lengths[4], 0xFFFF, misses) ||
        !parseNumber(fields[5], lengths[5], 0xFFFFFFFF, timeMs) ||
        !parseNumber(fields[6], lengths[6], UINT64_MAX, line.speed))
        return false;
    std::memcpy(line.stamp, fields[0], kStampLength);
    line.stamp[kStampLength] = 0;
    line.kind = BYTE(kind);
    line.keys = WORD(keys);
    line.skips = WORD(skips);
    line.misses = WORD(misses);
    line.timeMs = DWORD(timeMs);
    return line.speed == runSpeed(line.keys, line.timeMs);  // a line cut short in its speed fails here
}

void appendHistory(DWORD elapsed, uint64_t speed) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    HistoryLine line{};
    wsprintfA(line.stamp, "%04d-%02d-%02dT%02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
              now.wMinute, now.wSecond);
    line.kind = BYTE(currentDrillKind());
    line.keys = WORD(drill.keysTyped);
    line.skips = WORD(drill.skips);
    line.misses = WORD(drill.misses);
    line.timeMs = elapsed;
    line.speed = speed;
    char text[kHistoryLineSize];
    const DWORD length = DWORD(formatHistoryLine(line, text));
    if (historyState.pendingLength + length <= kPendingSize) {
        std::memcpy(historyState.pending + historyState.pendingLength, text, length);
        historyState.pendingLength += length;
    }
    // Under the records' save lock a second trainer in the folder cannot append between our look
    // at the end of the file and our write; without the lock the line is appended all the same.
    const HANDLE lock = takeSaveLock(app.recordPath);
    const bool appended = writePending();
    if (lock != INVALID_HANDLE_VALUE) releaseSaveLock(lock);
    if (!appended && !historyState.failureTold) {
        historyState.failureTold = 1;
        MessageBoxA(app.mainWindow, "上達の記録を保存できません", kWindowTitle, MB_ICONERROR);
    }
}

void loadHistory() {
    for (DrillHistory& runs : drillHistory) runs.speeds.clear();
    const char* path = historyPath();
    if (!path) return;
    const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    static char buffer[kReadChunk];
    DWORD kept = 0;       // the start of a line that goes on in the next chunk
    bool skipping = false;  // inside a line longer than the buffer: nothing this program wrote
    DWORD got = 0;
    while (ReadFile(file, buffer + kept, kReadChunk - kept, &got, nullptr) && got != 0) {
        const DWORD end = kept + got;
        DWORD start = 0;
        while (const void* found = std::memchr(buffer + start, '\n', end - start)) {
            const DWORD newline = DWORD(static_cast<const char*>(found) - buffer);
            if (!skipping) takeLine(buffer + start, newline - start);
            skipping = false;
            start = newline + 1;
        }
        kept = end - start;
        std::memmove(buffer, buffer + start, kept);
        if (kept == kReadChunk) {
            skipping = true;
            kept = 0;
        }
    }
    // A last line without its line end is one whose append was cut short: it is left out.
    CloseHandle(file);
}
