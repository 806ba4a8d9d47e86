// The history file TAVI.HIS: appending a line at each finish, reading them all for the progress screen.
#include "progress/history_file.h"

#include "app/application.h"
#include "drill/ranks.h"
#include "records/atomic_save.h"

#include <algorithm>
#include <cstring>

DrillHistory drillHistory[kDrillKinds];

namespace {

constexpr int kFieldCount = 7;
constexpr int kMaxDigits = 20;  // 2^64 - 1 has 20
constexpr DWORD kReadChunk = 64 * 1024;
// The progress screen reads the last 8 MiB at most: some 180,000 runs at 46 bytes a line, fifty
// runs a day for ten years, and read in tens of milliseconds. A file grown past it (or a sparse
// giant) costs no more than that.
constexpr uint64_t kMaxRead = 8u << 20;
// Lines kept while the file cannot be written; a line that does not fit is lost.
constexpr DWORD kPendingSize = 64 * kHistoryLineSize;

struct HistoryState {
    char* path;  // TAVI.HIS beside TAVI.ARE, made at the first use
    char pending[kPendingSize];
    DWORD pendingLength;
    BYTE failureTold;  // one message box for a run of failures; a success ends the run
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

// The file's size, and the position at its end; false when it has none (no regular file).
bool seekToEnd(HANDLE file, uint64_t& size) {
    LONG high = 0;
    const DWORD low = SetFilePointer(file, 0, &high, FILE_END);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != 0) return false;
    size = uint64_t(DWORD(high)) << 32 | low;
    return true;
}

bool seekTo(HANDLE file, uint64_t position) {
    LONG high = LONG(position >> 32);
    const DWORD low = SetFilePointer(file, LONG(DWORD(position)), &high, FILE_BEGIN);
    return low != INVALID_SET_FILE_POINTER || GetLastError() == 0;
}

// TAVI.HIS only as a regular file: a device, a FIFO or a folder in its place is no history.
HANDLE openHistory(DWORD access, DWORD disposition) {
    const char* path = historyPath();
    if (!path) return INVALID_HANDLE_VALUE;
    const HANDLE file = CreateFileA(path, access, FILE_SHARE_READ | (access & GENERIC_WRITE ? 0 : FILE_SHARE_WRITE),
                                    nullptr, disposition, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file != INVALID_HANDLE_VALUE && GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// Appends the pending lines with one write. A line cut short by an earlier failure is ended
// first, so that it cannot swallow the first line written now. A write that fails is cut back
// off, so that no line is written twice or torn, and the lines stay queued.
bool writePending() {
    const HANDLE file = openHistory(GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) return false;
    static char out[2 + kPendingSize];
    DWORD length = 0;
    uint64_t end = 0;
    char last = '\n';
    DWORD got = 0;
    bool ok = seekToEnd(file, end) &&
              (end == 0 || (seekTo(file, end - 1) && ReadFile(file, &last, 1, &got, nullptr) && got == 1));
    if (ok) {
        if (last != '\n') {
            out[length++] = '\r';
            out[length++] = '\n';
        }
        std::memcpy(out + length, historyState.pending, historyState.pendingLength);
        length += historyState.pendingLength;
        DWORD written = 0;
        ok = seekTo(file, end) && WriteFile(file, out, length, &written, nullptr) && written == length &&
             FlushFileBuffers(file);
        if (!ok && seekTo(file, end)) SetEndOfFile(file);
    }
    ok = CloseHandle(file) && ok;
    if (ok) historyState.pendingLength = 0;
    return ok;
}

// A line, its CRLF taken off; a line this program did not write is passed over.
void takeLine(const char* text, size_t length) {
    if (length && text[length - 1] == '\r') --length;
    HistoryLine line;
    if (!parseHistoryLine(text, length, line)) return;
    DrillHistory& runs = drillHistory[line.kind];
    if (runs.speeds.empty()) std::memcpy(runs.firstStamp, line.stamp, kStampLength);
    std::memcpy(runs.lastStamp, line.stamp, kStampLength);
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
    if (kind < 0 || !parseNumber(fields[2], lengths[2], 0xFFFFFFFF, keys) ||
        !parseNumber(fields[3], lengths[3], 0xFFFFFFFF, skips) ||
        !parseNumber(fields[4], lengths[4], 0xFFFFFFFF, misses) ||
        !parseNumber(fields[5], lengths[5], 0xFFFFFFFF, timeMs) ||
        !parseNumber(fields[6], lengths[6], UINT64_MAX, line.speed))
        return false;
    std::memcpy(line.stamp, fields[0], kStampLength);
    line.stamp[kStampLength] = 0;
    line.kind = BYTE(kind);
    line.keys = DWORD(keys);
    line.skips = DWORD(skips);
    line.misses = DWORD(misses);
    line.timeMs = DWORD(timeMs);
    return line.speed == runSpeed(line.keys, line.timeMs);  // a line cut short in its speed fails here
}

void queueHistoryLine(DWORD elapsed, uint64_t speed) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    HistoryLine line{};
    wsprintfA(line.stamp, "%04d-%02d-%02dT%02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
              now.wMinute, now.wSecond);
    line.kind = BYTE(currentDrillKind());
    line.keys = drill.keysTyped;
    line.skips = drill.skips;
    line.misses = drill.misses;
    line.timeMs = elapsed;
    line.speed = speed;
    char text[kHistoryLineSize];
    const DWORD length = DWORD(formatHistoryLine(line, text));
    if (historyState.pendingLength + length <= kPendingSize) {
        std::memcpy(historyState.pending + historyState.pendingLength, text, length);
        historyState.pendingLength += length;
    }
}

bool historyUnsaved() { return historyState.pendingLength != 0; }

// Under the records' save lock a second trainer in the folder cannot append between our look
// at the end of the file and our write.
void writeHistoryLines(HANDLE lock) {
    if (!historyUnsaved()) return;
    if (lock != INVALID_HANDLE_VALUE && writePending()) {
        historyState.failureTold = 0;
    } else if (!historyState.failureTold) {
        historyState.failureTold = 1;
        MessageBoxA(app.mainWindow, "上達の記録を保存できません", kWindowTitle, MB_ICONERROR);
    }
}

void loadHistory() {
    for (DrillHistory& runs : drillHistory) runs.speeds.clear();
    const HANDLE file = openHistory(GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return;
    static char buffer[kReadChunk];
    uint64_t size = 0;
    uint64_t left = 0;
    bool skipping = false;  // inside a line longer than the buffer, or one begun before the part read
    if (seekToEnd(file, size)) {
        const uint64_t start = size > kMaxRead ? size - kMaxRead : 0;
        char before = '\n';
        DWORD got = 0;
        if (start > 0 && seekTo(file, start - 1) && ReadFile(file, &before, 1, &got, nullptr) && got == 1)
            skipping = before != '\n';
        if (seekTo(file, start)) left = size - start;
    }
    DWORD kept = 0;  // the start of a line that goes on in the next chunk
    DWORD got = 0;
    while (left > 0) {
        const DWORD ask = DWORD(std::min<uint64_t>(kReadChunk - kept, left));
        if (!ReadFile(file, buffer + kept, ask, &got, nullptr) || got == 0) break;
        left -= got;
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
