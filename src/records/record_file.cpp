// The hall of fame and the split-time rows, and their file TAVI.ARE.
#include "records/record_file.h"

#include "app/application.h"
#include "records/atomic_save.h"
#include "records/record_merge.h"

#include <cstring>

HallOfFame hallOfFame;
DWORD splitRows[kTableSize][kSplitCount];

namespace {

constexpr char kSignature[4] = {'T', 'A', '1', '0'};
constexpr size_t kHeaderSize = 7;
constexpr size_t kMaxBlock = 2 * kTableSize * sizeof(HallOfFameEntry);  // 420
constexpr size_t kMaxSplitRead = 520;
constexpr size_t kMaxSplitSection = kTableSize * 25 * 5;  // 625
constexpr size_t kFieldBytes = sizeof(HallOfFameEntry) - sizeof(HallOfFameEntry::name);  // 10
constexpr int kMaxNameLength = 31;

enum class DiskRecords { Missing, Loaded, Damaged, Unreadable };

// The weights of entryCheck. Every stored file depends on them: they must never change.
constexpr WORD kCheckWeights[] = {1, 3, 7, 5};

// Slots 0 to 4 are the A-Z table, 5 to 9 the other table.
HallOfFameEntry* slotEntry(int slot) {
    return slot < kTableSize ? &hallOfFame.atoz[slot] : &hallOfFame.other[slot - kTableSize];
}

int nameLength(const HallOfFameEntry& entry) {
    int length = 0;
    while (length < kMaxNameLength && entry.name[length]) ++length;
    return length;
}

// The four fields after the name, little-endian, as the file holds them.
void putFields(const HallOfFameEntry& entry, BYTE* out) {
    const DWORD values[4] = {entry.keyCount, entry.timeMs, entry.missCount, entry.checkValue};
    const int widths[4] = {2, 4, 2, 2};
    for (int f = 0; f < 4; ++f)
        for (int b = 0; b < widths[f]; ++b) *out++ = BYTE(values[f] >> (8 * b));
}

void getFields(const BYTE* in, HallOfFameEntry& entry) {
    entry.keyCount = WORD(in[0] | in[1] << 8);
    entry.timeMs = DWORD(in[2]) | DWORD(in[3]) << 8 | DWORD(in[4]) << 16 | DWORD(in[5]) << 24;
    entry.missCount = WORD(in[6] | in[7] << 8);
    entry.checkValue = WORD(in[8] | in[9] << 8);
}

void clearTables() { memset(&hallOfFame, 0, sizeof hallOfFame); }
void clearRows() { memset(splitRows, 0, sizeof splitRows); }

// Removes entry slot of a table of five, moving the later ones up.
void removeEntry(HallOfFameEntry* entries, int slot) {
    memmove(&entries[slot], &entries[slot + 1], (kTableSize - 1 - slot) * sizeof(HallOfFameEntry));
    memset(&entries[kTableSize - 1], 0, sizeof(HallOfFameEntry));
}

// Row k belongs to A-Z entry k, so a removed entry takes its row with it.
void removeRow(int row) {
    memmove(splitRows[row], splitRows[row + 1], (kTableSize - 1 - row) * sizeof splitRows[0]);
    memset(splitRows[kTableSize - 1], 0, sizeof splitRows[0]);
}

void validateTable(HallOfFameEntry* entries, bool withRows) {
    int slot = 0;
    for (int examined = 0; examined < kTableSize && slot < kTableSize && entries[slot].name[0]; ++examined) {
        if (entryCheck(entries[slot]) == entries[slot].checkValue) {
            ++slot;
            continue;
        }
        removeEntry(entries, slot);
        if (withRows) removeRow(slot);
    }
}

size_t encodeValue(DWORD value, BYTE* out) {
    size_t n = 0;
    while (value > 127) {
        out[n++] = BYTE(value & 0x7F);
        value >>= 7;
    }
    out[n++] = BYTE(value | 0x80);
    return n;
}

bool writeAll(HANDLE file, const BYTE* bytes, DWORD length) {
    DWORD written = 0;
    return WriteFile(file, bytes, length, &written, nullptr) && written == length;
}

// Header, block and split-time section; false when any byte could not be written.
bool writeRecords(HANDLE file) {
    BYTE head[kHeaderSize + kMaxBlock];
    size_t length = packHallOfFame(head + kHeaderSize);
    BYTE key = BYTE(GetTickCount());
    memcpy(head, kSignature, sizeof kSignature);
    head[4] = BYTE(length);
    head[5] = BYTE(length >> 8);
    head[6] = key;
    scrambleBlock(head + kHeaderSize, length, key, ScrambleDirection::Writing);
    if (!writeAll(file, head, DWORD(kHeaderSize + length))) return false;
    BYTE section[kMaxSplitSection];
    size_t sectionLength = encodeSplitRows(section);
    return sectionLength == 0 || writeAll(file, section, DWORD(sectionLength));
}

// The tables and rows as the record file holds them, both cleared first.
DiskRecords readRecordFile() {
    clearTables();
    clearRows();
    HANDLE file = CreateFileA(app.recordPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? DiskRecords::Missing
                                                                               : DiskRecords::Unreadable;
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {  // a FIFO or a device is no record file
        CloseHandle(file);
        return DiskRecords::Missing;
    }
    BYTE head[kHeaderSize + kMaxBlock] = {};
    DWORD got = 0;
    DiskRecords result = DiskRecords::Loaded;
    if (!ReadFile(file, head, sizeof head, &got, nullptr)) {
        result = DiskRecords::Unreadable;
    } else if (got == 0) {
        result = DiskRecords::Missing;
    } else if (memcmp(head, kSignature, sizeof kSignature) != 0) {
        result = DiskRecords::Damaged;
    } else {
        size_t length = size_t(head[4] | head[5] << 8);
        size_t blockLength = length < kMaxBlock ? length : kMaxBlock;  // a written file never holds more
        scrambleBlock(head + kHeaderSize, blockLength, head[6], ScrambleDirection::Reading);
        unpackHallOfFame(head + kHeaderSize, blockLength);
        // The rows come before validation, so that a removed entry takes its row along.
        BYTE section[kMaxSplitRead];
        DWORD sectionLength = 0;
        SetFilePointer(file, LONG(kHeaderSize + length), nullptr, FILE_BEGIN);
        if (!ReadFile(file, section, sizeof section, &sectionLength, nullptr)) sectionLength = 0;
        decodeSplitRows(section, sectionLength);
        validateHallOfFame();
    }
    CloseHandle(file);
    return result;
}

// Reads the file on disk again and merges what it holds into the records in memory: what
// another trainer saved since is kept. False, with the records in memory as they were, when
// the file cannot be read or a damaged one cannot be set aside.
bool mergeFileOnDisk() {
    RecordTables mine;
    mine.tables = hallOfFame;
    memcpy(mine.rows, splitRows, sizeof splitRows);
    DiskRecords disk = readRecordFile();
    RecordTables onDisk;
    onDisk.tables = hallOfFame;
    memcpy(onDisk.rows, splitRows, sizeof splitRows);
    hallOfFame = mine.tables;
    memcpy(splitRows, mine.rows, sizeof splitRows);
    if (disk == DiskRecords::Unreadable || (disk == DiskRecords::Damaged && !keepDamagedFile(app.recordPath))) return false;
    mergeRecords(onDisk);
    mergeBase = onDisk.tables;  // a damaged file set aside read as empty tables
    return true;
}

}  // namespace

WORD entryCheck(const HallOfFameEntry& entry) {
    HallOfFameEntry copy = entry;
    copy.checkValue = 0;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&copy);
    DWORD sum = 0;
    for (size_t i = 0; i < sizeof copy; ++i) sum += bytes[i] * kCheckWeights[i % (sizeof kCheckWeights / sizeof kCheckWeights[0])];
    return WORD(sum);
}

bool rowPresent(int row) { return splitRows[row][24] != 0; }

size_t packHallOfFame(BYTE* block) {
    size_t n = 0;
    for (int t = 0; t < 2; ++t) {
        HallOfFameEntry* entries = slotEntry(t * kTableSize);
        int slot = 0;
        for (; slot < kTableSize && entries[slot].name[0]; ++slot) {
            int length = nameLength(entries[slot]);
            memcpy(block + n, entries[slot].name, length);
            n += length;
            block[n++] = 0;
            putFields(entries[slot], block + n);
            n += kFieldBytes;
        }
        if (slot < kTableSize) block[n++] = 0;  // an empty name ends a short table
    }
    return n;
}

void scrambleBlock(BYTE* block, size_t length, BYTE key, ScrambleDirection direction) {
    BYTE k = key;
    for (size_t i = 0; i < length; ++i) {
        BYTE in = block[i];
        BYTE out = BYTE(in ^ k);
        BYTE stored = direction == ScrambleDirection::Writing ? out : in;
        k = BYTE(stored + (i % 8));
        block[i] = out;
    }
}

void unpackHallOfFame(const BYTE* block, size_t length) {
    clearTables();
    size_t p = 0;
    int slot = 0;
    while (p < length) {
        if (block[p] == 0) {
            if (slot >= kTableSize) return;
            ++p;  // the end byte of the A-Z table
            slot = kTableSize;
            continue;
        }
        size_t name = 0;
        while (name <= size_t(kMaxNameLength) && p + name < length && block[p + name]) ++name;
        if (name > size_t(kMaxNameLength) || p + name + 1 + kFieldBytes > length) {
            clearTables();  // nothing decoded before the fault may remain
            return;
        }
        HallOfFameEntry* entry = slotEntry(slot);
        memcpy(entry->name, block + p, name);
        getFields(block + p + name + 1, *entry);
        p += name + 1 + kFieldBytes;
        if (slot == 2 * kTableSize - 1) return;
        ++slot;
    }
}

// Rows past the last A-Z entry stay: only a removed entry takes its own row along.
void validateHallOfFame() {
    validateTable(hallOfFame.atoz, true);
    validateTable(hallOfFame.other, false);
}

size_t encodeSplitRows(BYTE* out) {
    size_t n = 0;
    for (int row = 0; row < kTableSize && rowPresent(row); ++row) {
        n += encodeValue(splitRows[row][0], out + n);
        for (int j = 1; j < 25; ++j) n += encodeValue(splitRows[row][j] - splitRows[row][j - 1], out + n);
    }
    return n;
}

void decodeSplitRows(const BYTE* in, size_t length) {
    size_t p = 0;
    for (int row = 0; row < kTableSize; ++row) {
        for (int j = 0; j < 25; ++j) {
            DWORD value = 0;
            int shift = 0;
            for (;;) {
                if (p == length) return;  // a value cut short is dropped
                BYTE b = in[p++];
                if (shift < 32) value |= DWORD(b & 0x7F) << shift;  // groups past 32 bits carry nothing
                if (b & 0x80) break;
                shift += 7;
            }
            splitRows[row][j] = j == 0 ? value : splitRows[row][j - 1] + value;
        }
    }
}

void loadRecords() {
    if (readRecordFile() == DiskRecords::Damaged) MessageBoxA(nullptr, "シグネチャ異常", "", MB_OK);
    mergeBase = hallOfFame;
    app.graphAvailable = 0;
    for (int row = 0; row < kTableSize; ++row)
        if (rowPresent(row)) app.graphAvailable = 1;
}

// Under the lock no other trainer saves in between, so what the file holds now is merged in
// and kept; the new file replaces the old one only when complete, so a failed save never
// costs the records already on disk.
void saveRecords() {
    HANDLE lock = takeSaveLock(app.recordPath);
    bool saved = false;
    if (lock != INVALID_HANDLE_VALUE) {
        saved = mergeFileOnDisk() && saveAtomically(app.recordPath, writeRecords);
        if (saved) mergeBase = hallOfFame;
        releaseSaveLock(lock);
    }
    // The records stay in memory, and the next save tries again.
    if (!saved) MessageBoxA(app.mainWindow, "歴代の記録を保存できません", "タヴィ", MB_ICONERROR);
}
