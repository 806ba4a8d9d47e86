// Reading, merging and writing the key file TAVI.KEY.
#include "progress/key_file.h"

#include "app/application.h"

#include <cstring>

namespace {

constexpr char kSignature[4] = {'T', 'K', '1', '0'};
constexpr size_t kHashOffset = kKeyFileSize - 4;
constexpr char kTempSuffix[] = ".new";

// The record file's path with KEY for its ARE; false when there is none or it does not fit.
bool keyFilePath(char* path, size_t size) {
    if (!app.recordPath) return false;
    const size_t length = size_t(lstrlenA(app.recordPath));
    if (length < 3 || length + 1 > size) return false;
    memcpy(path, app.recordPath, length - 3);
    memcpy(path + length - 3, "KEY", 4);
    return true;
}

DWORD hashOf(const BYTE* bytes, size_t length) {
    DWORD hash = 2166136261u;
    for (size_t i = 0; i < length; ++i) hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

BYTE* put(BYTE* out, uint64_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) *out++ = BYTE(value >> (8 * b));
    return out;
}

uint64_t get(const BYTE*& in, int bytes) {
    uint64_t value = 0;
    for (int b = 0; b < bytes; ++b) value |= uint64_t(*in++) << (8 * b);
    return value;
}

// Zero figures for a file that is missing or damaged.
void readKeyFile(const char* path, KeyFigures& figures) {
    figures = KeyFigures{};
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    BYTE bytes[kKeyFileSize + 1];  // one more, so that a longer file shows
    DWORD got = 0;
    if (ReadFile(file, bytes, sizeof bytes, &got, nullptr)) decodeKeyFigures(bytes, got, figures);
    CloseHandle(file);
}

// Beside the old file first, which it replaces only when complete.
bool writeKeyFile(const char* path, const KeyFigures& figures) {
    char temp[MAX_PATH + 16];
    const size_t length = size_t(lstrlenA(path));
    if (length + sizeof kTempSuffix > sizeof temp) return false;
    memcpy(temp, path, length);
    memcpy(temp + length, kTempSuffix, sizeof kTempSuffix);
    BYTE bytes[kKeyFileSize];
    encodeKeyFigures(figures, bytes);
    HANDLE file = CreateFileA(temp, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool saved = WriteFile(file, bytes, DWORD(sizeof bytes), &written, nullptr) && written == sizeof bytes;
    saved = CloseHandle(file) && saved;
    saved = saved && MoveFileExA(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!saved) DeleteFileA(temp);
    return saved;
}

}  // namespace

void encodeKeyFigures(const KeyFigures& figures, BYTE* out) {
    BYTE* p = out;
    memcpy(p, kSignature, sizeof kSignature);
    p = put(p + sizeof kSignature, kDrawnKeys, 2);
    for (const KeyFigure& key : figures.keys) {
        p = put(p, key.expected, 4);
        p = put(p, key.misses, 4);
        p = put(p, key.timedCount, 4);
        p = put(p, key.timeSum, 8);
    }
    put(p, hashOf(out, kHashOffset), 4);
}

bool decodeKeyFigures(const BYTE* in, size_t length, KeyFigures& figures) {
    figures = KeyFigures{};
    if (length != kKeyFileSize || memcmp(in, kSignature, sizeof kSignature) != 0) return false;
    const BYTE* p = in + sizeof kSignature;
    if (get(p, 2) != kDrawnKeys) return false;
    const BYTE* hashBytes = in + kHashOffset;
    if (get(hashBytes, 4) != hashOf(in, kHashOffset)) return false;
    KeyFigures read;
    for (KeyFigure& key : read.keys) {
        key.expected = DWORD(get(p, 4));
        key.misses = DWORD(get(p, 4));
        key.timedCount = DWORD(get(p, 4));
        key.timeSum = get(p, 8);
        // Misses and timed strokes are each a share of the strokes expected.
        if (key.misses > key.expected || key.timedCount > key.expected) return false;
    }
    figures = read;
    return true;
}

void loadKeyFigures() {
    char path[MAX_PATH + 16];
    if (keyFilePath(path, sizeof path)) readKeyFile(path, keyTotals);
}

bool mergeKeyFile(const KeyFigures& figures) {
    char path[MAX_PATH + 16];
    KeyFigures merged;
    if (!keyFilePath(path, sizeof path)) {  // no file to keep them in: memory is all there is
        addFigures(keyTotals, figures);
        return true;
    }
    readKeyFile(path, merged);
    addFigures(merged, figures);
    keyTotals = merged;
    return writeKeyFile(path, merged);
}
