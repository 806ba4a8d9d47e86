// Reading, merging and writing the key file TAVI.KEY.
#include "progress/key_file.h"

#include "app/application.h"
#include "records/atomic_save.h"

#include <cstring>

namespace {

constexpr char kSignature[4] = {'T', 'K', '1', '0'};
constexpr size_t kHashOffset = kKeyFileSize - 4;

// The record file's path with KEY for its ARE, at the length the folder needs, in a heap block
// (freeSavePath); nullptr when there is none or memory runs out.
char* keyFilePath() {
    if (!app.recordPath || lstrlenA(app.recordPath) < 3) return nullptr;
    char* path = pathWithSuffix(app.recordPath, "");
    if (path) memcpy(path + lstrlenA(path) - 3, "KEY", 3);
    return path;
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

enum class KeyFileState { Missing, Loaded, Damaged, Unreadable };

// The figures the file holds, zero unless it is Loaded. One that is there but cannot be read,
// or is no regular file, is Unreadable: nothing may replace it.
KeyFileState readKeyFile(const char* path, KeyFigures& figures) {
    figures = KeyFigures{};
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? KeyFileState::Missing
                                                                               : KeyFileState::Unreadable;
    }
    KeyFileState state = KeyFileState::Unreadable;
    BYTE bytes[kKeyFileSize + 1];  // one more, so that a longer file shows
    DWORD got = 0;
    if (GetFileType(file) == FILE_TYPE_DISK && ReadFile(file, bytes, sizeof bytes, &got, nullptr))
        state = got == 0 ? KeyFileState::Missing
                : decodeKeyFigures(bytes, got, figures) ? KeyFileState::Loaded
                                                        : KeyFileState::Damaged;
    CloseHandle(file);
    return state;
}

// What the file held when this trainer last read or wrote it.
KeyFigures keyFileFigures;

void tellFailedSave() { MessageBoxA(app.mainWindow, "苦手なキーの記録を保存できません", kWindowTitle, MB_ICONERROR); }

// A damaged file is kept aside before the first save replaces it; false when it cannot be.
bool keepDamagedKeyFile(const char* path) {
    char* aside = setFileAside(path);
    if (!aside) return false;
    const char* name = aside;
    for (const char* p = aside; *p; ++p)
        if (*p == '\\' || *p == '/') name = p + 1;
    char text[MAX_PATH + 96];
    if (lstrlenA(name) < MAX_PATH) {
        wsprintfA(text, "苦手なキーの記録が壊れていたので %s として残し、新しく記録します", name);
        MessageBoxA(app.mainWindow, text, kWindowTitle, MB_ICONWARNING);
    }
    freeSavePath(aside);
    return true;
}

// The figures that writeFigures puts in the file, while a save runs.
const KeyFigures* figuresToWrite;

bool writeFigures(HANDLE file) {
    BYTE bytes[kKeyFileSize];
    encodeKeyFigures(*figuresToWrite, bytes);
    DWORD written = 0;
    return WriteFile(file, bytes, DWORD(sizeof bytes), &written, nullptr) && written == sizeof bytes;
}

}  // namespace

DWORD keyFileHash(const BYTE* bytes, size_t length) {
    DWORD hash = 2166136261u;
    for (size_t i = 0; i < length; ++i) hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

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
    put(p, keyFileHash(out, kHashOffset), 4);
}

bool decodeKeyFigures(const BYTE* in, size_t length, KeyFigures& figures) {
    figures = KeyFigures{};
    if (length != kKeyFileSize || memcmp(in, kSignature, sizeof kSignature) != 0) return false;
    const BYTE* p = in + sizeof kSignature;
    if (get(p, 2) != kDrawnKeys) return false;
    const BYTE* hashBytes = in + kHashOffset;
    if (get(hashBytes, 4) != keyFileHash(in, kHashOffset)) return false;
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
    char* path = keyFilePath();
    if (!path) return;
    KeyFigures read;
    const KeyFileState state = readKeyFile(path, read);
    if (state != KeyFileState::Unreadable) keyFileFigures = read;
    freeSavePath(path);
    keyTotals = keyFileFigures;
    addFigures(keyTotals, keyCounting.unsaved);  // finished here, not yet in the file
}

// Under the record file's lock no other trainer saves in between, so what the key file holds
// now is what the sum adds to. A file that cannot be read is never replaced.
bool mergeKeyFile(const KeyFigures& figures, HANDLE lock) {
    char* path = keyFilePath();
    if (!path) {  // no file to keep them in: memory is all there is
        addFigures(keyTotals, figures);
        return true;
    }
    bool saved = false;
    if (lock != INVALID_HANDLE_VALUE) {
        KeyFigures merged;
        const KeyFileState state = readKeyFile(path, merged);
        if (state != KeyFileState::Unreadable) keyFileFigures = merged;
        if (state == KeyFileState::Loaded || state == KeyFileState::Missing ||
            (state == KeyFileState::Damaged && keepDamagedKeyFile(path))) {
            addFigures(merged, figures);
            figuresToWrite = &merged;
            saved = saveAtomically(path, writeFigures);
            if (saved) keyFileFigures = merged;
        }
    }
    freeSavePath(path);
    keyTotals = keyFileFigures;
    if (!saved) {
        addFigures(keyTotals, figures);
        tellFailedSave();
    }
    return saved;
}
