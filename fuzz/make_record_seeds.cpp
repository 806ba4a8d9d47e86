// Writes the seed record files of records_fuzzer: files saved by the program's own saveRecords,
// and damaged copies of them.
//
//   make_record_seeds FOLDER
#include "app/application.h"
#include "platform/headless/headless.h"
#include "records/record_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<char>;

struct Figures {
    const char* name;
    WORD keys;
    DWORD ms;
    WORD misses;
};

void putEntry(HallOfFameEntry& entry, const Figures& figures) {
    entry = {};
    strncpy(entry.name, figures.name, sizeof entry.name - 1);
    entry.keyCount = figures.keys;
    entry.timeMs = figures.ms;
    entry.missCount = figures.misses;
    entry.checkValue = entryCheck(entry);
}

// A run's split times: even steps up to its total, element 25 unused.
void putRow(int row, DWORD total) {
    for (int j = 0; j < 25; ++j) splitRows[row][j] = total / 25 * DWORD(j + 1) + (j == 24 ? total % 25 : 0);
    splitRows[row][25] = 0;
}

Bytes saved(const std::string& path, BYTE key) {
    app.recordPath = const_cast<char*>(path.c_str());
    headless::setTime(key);
    saveRecords();
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

void write(const std::filesystem::path& folder, const char* name, const Bytes& bytes) {
    std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_record_seeds FOLDER\n");
        return 2;
    }
    headless::install();
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const std::string scratch = (folder / "TAVI.ARE").string();

    const Bytes empty = saved(scratch, 0x40);

    putEntry(hallOfFame.atoz[0], {"ABC", 26, 5234, 0});
    putEntry(hallOfFame.atoz[1], {"\x83\x5C\x83\x8C", 26, 6000, 2});  // a kana name with a 0x5C byte
    putEntry(hallOfFame.atoz[2], {"Z", 26, 12345, 1});
    putEntry(hallOfFame.other[0], {"lesson", 200, 61020, 3});
    putRow(0, 5234);
    putRow(1, 6000);
    putRow(2, 12345);
    const Bytes three = saved(scratch, 0x5A);

    const char* longNames[2] = {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN", "\x88\x9F\x88\xA0\x88\xA1\x88\xA2\x88\xA3\x88\xA4"};
    for (int slot = 0; slot < kTableSize; ++slot) {
        putEntry(hallOfFame.atoz[slot], {longNames[slot % 2], WORD(26), DWORD(4000 + 500 * slot), WORD(slot)});
        putEntry(hallOfFame.other[slot], {longNames[(slot + 1) % 2], WORD(0xFFFF - slot), 0xFFFFFFF0u + slot, 0xFFFF});
        putRow(slot, 0xFFFFFFFFu - DWORD(slot));  // values of five 7-bit groups
    }
    const Bytes full = saved(scratch, 0xFF);
    std::filesystem::remove(scratch);

    write(folder, "empty-tables.are", empty);
    write(folder, "three-entries-with-rows.are", three);
    write(folder, "full-tables-long-names.are", full);

    const size_t section = 7 + size_t(BYTE(three[4]));
    Bytes changedCount = three;
    changedCount[7 + 14 + 5] ^= 0x01;  // the second entry's key count: its check value fails
    write(folder, "damaged-entry.are", changedCount);
    write(folder, "block-cut-short.are", Bytes(three.begin(), three.begin() + 7 + 20));
    write(folder, "rows-cut-short.are", Bytes(three.begin(), three.begin() + long(section) + 30));
    Bytes badSignature = three;
    badSignature[1] = 'B';
    write(folder, "bad-signature.are", badSignature);
    Bytes longLength = full;
    longLength[4] = char(0xFF);
    longLength[5] = char(0xFF);
    write(folder, "length-past-the-block.are", longLength);
    return 0;
}
