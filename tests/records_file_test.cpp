// The record file TAVI.ARE byte for byte: packing, scrambling, check values,
// split-time groups, validation, damaged files and saving without loss.
#include "records_fixture.h"
#include "records_snapshot.h"

#include "app/application.h"
#include "records/record_file.h"


#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// What a test states about one run. The name is raw CP932 bytes without a terminator, at most 31
// of them, and there is no check value here because makeEntry works it out.
struct EntryFigures {
    std::string name;
    WORD keys;
    DWORD ms;
    WORD misses;
};

// The entry starts zeroed, so the bytes after the name serve as its terminator and unused tail.
// This matters beyond the string itself, since expectSameRecords compares whole tables byte by
// byte.
HallOfFameEntry makeEntry(const EntryFigures& figures) {
    HallOfFameEntry entry{};
    memcpy(entry.name, figures.name.data(), figures.name.size());
    entry.keyCount = figures.keys;
    entry.timeMs = figures.ms;
    entry.missCount = figures.misses;
    // Must come last: the check is taken over the entry as filled so far, and a figure set
    // afterwards would make loadRecords drop the entry as damaged.
    entry.checkValue = entryCheck(entry);
    return entry;
}

// A row as the finish stores it: the times of B to Z, element 25 unused.
using Row = std::vector<DWORD>;

// Replaces everything in memory, so nothing of an earlier case is left in the slots not named
// here. Row r belongs to A-Z entry r; the other table has no rows. Sizes are not checked: a caller
// passes at most kTableSize entries per table and as many rows.
void setRecords(const std::vector<EntryFigures>& atoz, const std::vector<EntryFigures>& other,
                const std::vector<Row>& rows = {}) {
    forgetRecords();
    for (size_t i = 0; i < atoz.size(); ++i) hallOfFame.atoz[i] = makeEntry(atoz[i]);
    for (size_t i = 0; i < other.size(); ++i) hallOfFame.other[i] = makeEntry(other[i]);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t j = 0; j < rows[r].size(); ++j) splitRows[r][j] = rows[r][j];
}

// Builds the 26 elements of a row: the given times, then the rest repeated up to element 24, then
// the unused zero. row({100}, 5234) is 100, twenty-four times 5234, and 0. A rest equal to the
// entry's time makes Z end when the run does; a rest of 0 gives a row that does not count as
// present.
Row row(std::initializer_list<DWORD> first, DWORD rest) {
    Row values(first);
    while (values.size() < 25) values.push_back(rest);
    values.push_back(0);
    return values;
}

// Adds control of the key byte and raw access to the file, so that a test can compare exact bytes
// or put a damaged file in place before loading.
class RecordFileTest : public RecordsTest {
protected:

    // The key byte of a save is the low byte of the tick count. The file goes first: a save
    // merges what is on disk, and these tests are about the bytes of the records in memory.
    void saveWithKey(BYTE key) {
        std::filesystem::remove(path_);
        // Only the low byte varies: key 0x5A sets the clock to 0x1234005A, and 0x5A is then byte 6
        // of the file.
        headless::setTime(0x12340000u | key);
        saveRecords();
    }

    // Stream buffer iterators take every byte as it is, where formatted reading would skip those
    // that look like white space. A file that cannot be opened gives an empty vector.
    Bytes fileBytes() const {
        std::ifstream file(path_, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), {});
    }

    // Truncating matters for the shortened files, which would otherwise keep the tail of the
    // longer one. The stream closes on return, so the bytes are on disk before the next
    // loadRecords.
    void writeBytes(const Bytes& bytes) {
        std::ofstream file(path_, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

// Compares the complete arrays, empty slots and name tails included, so a load that leaves old
// bytes behind fails as well. The expected snapshot has to be taken before forgetRecords.
void expectSameRecords(const Records& expected) {
    EXPECT_EQ(memcmp(&expected.tables, &hallOfFame, sizeof hallOfFame), 0) << "tables differ";
    EXPECT_EQ(memcmp(expected.rows, splitRows, sizeof splitRows), 0) << "rows differ";
}

// Expected bytes below were worked out by hand from the file layout, with the
// check weights 1, 3, 7, 5 repeating from the first byte of an entry.
struct FileCase {
    const char* name;
    std::vector<EntryFigures> atoz;
    std::vector<EntryFigures> other;
    // Split times of the A-Z entries, in the same order; empty when the file is to end with the
    // block.
    std::vector<Row> rows;
    BYTE key;
    Bytes expected;
};

// In the expected bytes the length at offset 4 counts the block only, not the seven header bytes
// or the split times. An entry takes its name, a zero and 10 bytes of fields. "AB" and "CD" with
// two end bytes make 13 + 13 + 2 = 28, or 0x1C. A full A-Z table has no end byte: 75 for its five
// entries, 17 for "lesson" and 1 make 93, or 0x5D.
const std::vector<FileCase>& fileCases() {
    static const std::vector<FileCase> cases = {
        {"both tables empty and no row: nine bytes", {}, {}, {}, 0x40,
         {0x54, 0x41, 0x31, 0x30, 0x02, 0x00, 0x40, 0x40, 0x40}},
        {"three A-Z entries, each table ended by a zero byte",
         {{"ABC", 26, 5234, 0}, {"タヴィ", 26, 6000, 2}, {"Z", 26, 12345, 1}},
         {},
         {},
         0x5A,
         {0x54, 0x41, 0x31, 0x30, 0x2D, 0x00, 0x5A, 0x1B, 0x59, 0x19, 0x1B, 0x04, 0x08, 0x7F, 0x91, 0x98,
          0x98, 0x99, 0x9B, 0xE6, 0xEC, 0x72, 0x26, 0xAE, 0x3A, 0xB8, 0xF8, 0xFB, 0xE5, 0xEA, 0x80, 0x90,
          0x90, 0x91, 0x91, 0x94, 0x92, 0x9A, 0xFA, 0x01, 0x1B, 0x1C, 0x27, 0x1A, 0x1E, 0x23, 0x28, 0x2F,
          0xD5, 0xD4, 0xD6, 0xD9}},
        {"a full A-Z table followed directly by the other table",
         {{"A1", 26, 4000, 0}, {"B22", 26, 4500, 1}, {"C333", 26, 5000, 2}, {"D4444", 26, 5500, 0},
          {"E55555", 26, 6000, 3}},
         {{"lesson", 200, 61020, 3}},
         {},
         0x00,
         {0x54, 0x41, 0x31, 0x30, 0x5D, 0x00, 0x00, 0x41, 0x70, 0x71, 0x69, 0x6C, 0xD0, 0xDA, 0xE0, 0xE7,
          0xE7, 0xE8, 0x73, 0x73, 0x35, 0x08, 0x3C, 0x43, 0x59, 0x5A, 0xC8, 0xDA, 0xDE, 0xE3, 0xE8, 0xEF,
          0x57, 0x5E, 0x23, 0x15, 0x2A, 0x1C, 0x22, 0x33, 0x33, 0xBC, 0xAD, 0xB0, 0xB4, 0xBB, 0xC1, 0xB7,
          0xB0, 0xF5, 0xC3, 0xF2, 0xC2, 0xF3, 0xF9, 0x1A, 0x1A, 0x67, 0x7C, 0x7F, 0x83, 0x88, 0x8E, 0xFE,
          0xF9, 0xBF, 0xF4, 0xC2, 0xF3, 0xCD, 0xE6, 0xED, 0xF7, 0xF8, 0x8A, 0x9A, 0x9E, 0xA3, 0xAA, 0xB1,
          0x57, 0x5F, 0x0D, 0x75, 0x0A, 0x7C, 0xED, 0x9A, 0x9A, 0x53, 0x55, 0x04, 0xE6, 0xEB, 0xF1, 0xFB,
          0xFB, 0x43, 0x55, 0x58}},
        {"a 31-byte name packs into 42 bytes, a 1-byte name into 12",
         {{std::string(31, 'N'), 26, 65535, 7}},
         {{"x", 0xFFFF, 0xFFFFFFFF, 0xFFFF}},
         {},
         0xFF,
         {0x54, 0x41, 0x31, 0x30, 0x38, 0x00, 0xFF, 0xB1, 0xFF, 0x4E, 0x1E, 0x6F, 0x3D, 0x0C, 0x5C, 0x2D,
          0x63, 0x2A, 0x62, 0x2B, 0x61, 0x28, 0x60, 0x29, 0x67, 0x26, 0x66, 0x27, 0x65, 0x24, 0x64, 0x25,
          0x6B, 0x22, 0x6A, 0x23, 0x69, 0x20, 0x26, 0x37, 0x37, 0xC7, 0x36, 0x39, 0x3D, 0x45, 0x4B, 0xEB,
          0xDA, 0xDB, 0xA5, 0xA8, 0x53, 0xA7, 0x52, 0xA6, 0x59, 0xA5, 0x58, 0xA4, 0xF0, 0xD5, 0xDB}},
        // Row 0: 0 -> 80, 127 -> FF, +128 -> 00 81, +250 -> 7A 81, +16384 -> 00 00 81,
        // +0xFFFFFFFF -> 7F 7F 7F 7F 8F, then nineteen zero differences. Row 1 begins
        // 250 ms, 480 ms after the first key: 7A 81, 66 81.
        {"split times as 7-bit groups",
         {{"AB", 26, 16888, 0}, {"CD", 26, 1022, 0}},
         {},
         {row({0, 127, 255, 505, 16889, 16888}, 16888),
          [] {
              // Two times, then 1000 to 1022 in steps of one: 25 in all, the last equal to the
              // entry's 1022 ms. The step from 480 to 1000 is 520 = 4 * 128 + 8, written low group
              // first as 08 84; the twenty-two steps of 1 are 81 each.
              Row r{250, 480};
              for (DWORD t = 1000; t <= 1022; ++t) r.push_back(t);
              r.push_back(0);
              return r;
          }()},
         0x12,
         {0x54, 0x41, 0x31, 0x30, 0x1C, 0x00, 0x12, 0x53, 0x11, 0x12, 0x0E, 0x11, 0xED, 0xB3, 0xB9, 0xC0,
          0xC0, 0xC1, 0xED, 0xF9, 0xBE, 0x87, 0x8D, 0x8E, 0x8E, 0x71, 0x70, 0x73, 0x77, 0x7C, 0x82, 0xA3,
          0xAB, 0xAC, 0xAE,
          // split-time section
          0x80, 0xFF, 0x00, 0x81, 0x7A, 0x81, 0x00, 0x00, 0x81, 0x7F, 0x7F, 0x7F, 0x7F, 0x8F, 0x80, 0x80,
          0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
          0x80, 0x7A, 0x81, 0x66, 0x81, 0x08, 0x84, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81,
          0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81}},
    };
    return cases;
}

TEST_F(RecordFileTest, WritesExactBytesAndReadsThemBack) {
    for (const FileCase& c : fileCases()) {
        SCOPED_TRACE(c.name);
        setRecords(c.atoz, c.other, c.rows);
        // Taken before the save, so it holds what the test set up and not anything the save or the
        // load may have changed.
        const Records written = currentRecords();
        saveWithKey(c.key);
        EXPECT_EQ(fileBytes(), c.expected);
        forgetRecords();
        loadRecords();
        expectSameRecords(written);
        // The graph depends on split rows alone: entries without rows load, but leave it
        // unavailable.
        EXPECT_EQ(app.graphAvailable, c.rows.empty() ? 0 : 1);
    }
    EXPECT_TRUE(headless::messageBoxes().empty());
}

// Round trips in which both tables are full, with every name length from 1 to 31 passing through
// every slot.
TEST_F(RecordFileTest, EveryNameLengthAndSlotReadsBackEqual) {
    for (int length = 1; length <= 31; ++length) {
        SCOPED_TRACE(length);
        std::vector<EntryFigures> atoz, other;
        std::vector<Row> rows;
        for (int slot = 0; slot < 2 * kTableSize; ++slot) {
            // Neighbouring slots get successive lengths, wrapping after 31: at length 31, slot 0
            // has 31 bytes and slot 1 has (31 + 1 - 1) % 31 + 1 = 1.
            int nameLength = (length + slot - 1) % 31 + 1;
            std::string name(nameLength, char(0x81 + slot));  // bytes above 0x7F too
            // Figures differ from slot to slot and fill the high bytes too, so swapped entries,
            // swapped bytes or a truncated field cannot compare equal.
            EntryFigures figures{name, WORD(1000 * slot + length), 0x01020304u * DWORD(slot + 1) + DWORD(length),
                           WORD(0xFF00 + slot)};
            (slot < kTableSize ? atoz : other).push_back(figures);
        }
        // The third time is a jump of just under 2^28, for example 2^28 - 100 in row 0 at length
        // 1, which needs four 7-bit groups; the differences after it are zero.
        for (int r = 0; r < kTableSize; ++r) rows.push_back(row({DWORD(r), DWORD(100 * length)}, 0x10000000u + r));
        setRecords(atoz, other, rows);
        const Records written = currentRecords();
        // As 37 is odd, the 31 lengths give 31 different key bytes even after the product wraps:
        // length 7 gives 259, which is key 3.
        saveWithKey(BYTE(length * 37));
        forgetRecords();
        loadRecords();
        expectSameRecords(written);
    }
}

// An entry that fails its check is removed, and the entries behind it close the gap together with
// their rows, so that entry i and row i still describe the same run. The other table is not
// touched.
TEST_F(RecordFileTest, EntryWithChangedTimeIsDroppedWithItsRow) {
    setRecords({{"ABC", 26, 5234, 0}, {"DE", 26, 6000, 2}, {"F", 26, 7000, 1}}, {{"lesson", 20, 9000, 0}},
               {row({100}, 5234), row({200}, 6000), row({300}, 7000)});
    // Copies, because loading overwrites the table; the third entry is expected in slot 1
    // afterwards.
    const HallOfFameEntry first = hallOfFame.atoz[0], third = hallOfFame.atoz[2];
    saveWithKey(0x33);
    Bytes bytes = fileBytes();
    // Header, "ABC" entry (3 + 1 + 10 bytes), "DE" and its terminator, keyCount: the low byte of timeMs.
    // Unscrambling carries a changed byte into the next one, so both stay inside timeMs.
    bytes[7 + 14 + 3 + 2] ^= 0x01;
    writeBytes(bytes);
    forgetRecords();
    loadRecords();

    EXPECT_EQ(memcmp(&hallOfFame.atoz[0], &first, sizeof first), 0);
    EXPECT_EQ(memcmp(&hallOfFame.atoz[1], &third, sizeof third), 0);
    EXPECT_EQ(hallOfFame.atoz[2].name[0], 0);
    EXPECT_STREQ(hallOfFame.other[0].name, "lesson");
    EXPECT_EQ(splitRows[0][0], 100u);
    EXPECT_EQ(splitRows[1][0], 300u);  // the third run's row moved up with its entry
    EXPECT_FALSE(rowPresent(2));
    EXPECT_TRUE(app.graphAvailable);
}

// Each case is a changed copy of one good file and states how much of it must survive. Entries and
// rows are counted apart, since either can be lost without the other.
TEST_F(RecordFileTest, DamagedFiles) {
    setRecords({{"ABC", 26, 5234, 0}, {"DE", 26, 6000, 2}, {"F", 26, 7000, 1}}, {},
               {row({100}, 5234), row({200}, 6000), row({300}, 7000)});
    saveWithKey(0x33);
    const Bytes good = fileBytes();
    // The low length byte is enough here because the block is short: 14 + 13 + 12 for the entries
    // and 2 end bytes make 41, so the split times start at 48.
    const size_t sectionStart = 7 + good[4];

    struct Case {
        const char* name;
        Bytes bytes;
        bool signatureMessage;
        int atozEntries;
        int presentRows;
    };
    auto replaced = [&](size_t at, BYTE value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    auto cut = [&](size_t length) { return Bytes(good.begin(), good.begin() + long(length)); };
    // The cuts follow from the sizes. Twenty block bytes end inside the second entry. Row 0 takes
    // 26 bytes (100 in one, 5134 in two, 23 zero differences), so 30 bytes of split times hold it
    // whole and only four bytes of row 1.
    const Case cases[] = {
        {"a bad signature reads nothing, rows included", replaced(1, 'B'), true, 0, 0},
        {"a file shorter than the signature", cut(3), true, 0, 0},
        {"an empty file", {}, false, 0, 0},
        // The missing bytes decode to a name that runs past the end of the block.
        {"a block cut short", cut(7 + 20), false, 0, 0},
        {"a split section cut inside the second row", cut(sectionStart + 30), false, 3, 1},
        {"no split section", cut(sectionStart), false, 3, 0},
        // The first name runs on into its fields: no A-Z entry passes; the entry that fails takes
        // its row along, the rows past the entries stay.
        {"a damaged name terminator", replaced(7 + 3, 0x41), false, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Message boxes are logged across cases; without this the count below would include those
        // of earlier ones.
        headless::clearLogs();
        writeBytes(c.bytes);
        forgetRecords();
        loadRecords();
        int entries = 0;
        while (entries < kTableSize && hallOfFame.atoz[entries].name[0]) ++entries;
        EXPECT_EQ(entries, c.atozEntries);
        int present = 0;
        // Counts present rows in any slot, while the entry count stops at the first empty name.
        for (int r = 0; r < kTableSize; ++r) present += rowPresent(r);
        EXPECT_EQ(present, c.presentRows);
        // Follows the rows even when no entry is left, as in the damaged terminator case.
        EXPECT_EQ(bool(app.graphAvailable), c.presentRows > 0);
        if (c.signatureMessage) {
            // Ends the test if there is no box, since the next line refers to the first one.
            ASSERT_EQ(headless::messageBoxes().size(), 1u);
            const headless::MessageBoxCall& box = headless::messageBoxes()[0];
            EXPECT_EQ(box.owner, nullptr);
            EXPECT_EQ(box.text, "シグネチャ異常");
            EXPECT_EQ(box.caption, "");
            EXPECT_EQ(box.type, UINT(MB_OK));
        } else {
            EXPECT_TRUE(headless::messageBoxes().empty());
        }
    }
}

// Unlike a bad signature, a file that is not there is no error to report.
TEST_F(RecordFileTest, MissingFileLoadsNothingQuietly) {
    loadRecords();
    EXPECT_EQ(hallOfFame.atoz[0].name[0], 0);
    EXPECT_FALSE(app.graphAvailable);
    EXPECT_TRUE(headless::messageBoxes().empty());
}

// Feeds unscrambled blocks straight to unpackHallOfFame. A block that breaks off or has an
// overlong name leaves both tables empty, including entries already read. The check value is not
// tested at this stage: the made-up one in these entries is kept.
TEST_F(RecordFileTest, UnpackingStopsOrFailsAsAWhole) {
    // The ten field bytes are 01 to 0A, so each field read back shows which bytes it came from and
    // in what order.
    auto withEntry = [](std::string name) {
        Bytes b(name.begin(), name.end());
        b.push_back(0);
        for (int i = 0; i < 10; ++i) b.push_back(BYTE(i + 1));
        return b;
    };
    auto join = [](Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* name;
        Bytes block;
        int atoz, other;
    };
    const Case cases[] = {
        {"a block whose only byte is 00", {0x00}, 0, 0},
        {"one A-Z entry, then the two end bytes", join(withEntry("ab"), {0x00, 0x00}), 1, 0},
        {"an empty A-Z table, then one other entry", join(join({0x00}, withEntry("cd")), {0x00}), 0, 1},
        {"a 32-byte name fails and clears the entry before it",
         join(withEntry("ab"), Bytes(40, 'x')), 0, 0},
        {"a block ending inside the fields fails", join(withEntry("ab"), {'c', 0, 1, 2}), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The filler is not zero, so a slot that is left alone shows up as a name.
        memset(&hallOfFame, 0x55, sizeof hallOfFame);  // unpacking clears what it does not fill
        unpackHallOfFame(c.block.data(), c.block.size());
        EXPECT_EQ(hallOfFame.atoz[0].name[0] != 0, c.atoz > 0);
        EXPECT_EQ(hallOfFame.atoz[1].name[0], 0);
        EXPECT_EQ(hallOfFame.other[0].name[0] != 0, c.other > 0);
        EXPECT_EQ(hallOfFame.other[1].name[0], 0);
    }
    const Bytes block = withEntry("ab");
    // The joined block is a temporary that lives until the call returns, so its pointer is good
    // for the call; the size is 13 for the entry plus the two end bytes.
    unpackHallOfFame(join(block, {0x00, 0x00}).data(), block.size() + 2);
    EXPECT_STREQ(hallOfFame.atoz[0].name, "ab");
    // Fields are low byte first: 01 02 is 0x0201, and the four bytes 03 to 06 are 0x06050403.
    EXPECT_EQ(hallOfFame.atoz[0].keyCount, 0x0201);
    EXPECT_EQ(DWORD(hallOfFame.atoz[0].timeMs), 0x06050403u);
    EXPECT_EQ(hallOfFame.atoz[0].missCount, 0x0807);
    EXPECT_EQ(hallOfFame.atoz[0].checkValue, 0x0A09);
}

// The second row has a first time but zeros up to Z, so it counts as absent. Rows load as an
// unbroken run from slot 0, and the third is lost although its entry is valid.
TEST_F(RecordFileTest, RowAfterAnAbsentRowIsNotKept) {
    setRecords({{"A", 26, 5000, 0}, {"B", 26, 6000, 0}, {"C", 26, 7000, 0}}, {},
               {row({1}, 5000), row({2}, 0), row({3}, 7000)});
    saveWithKey(1);
    forgetRecords();
    loadRecords();
    EXPECT_TRUE(rowPresent(0));
    EXPECT_FALSE(rowPresent(1));
    EXPECT_FALSE(rowPresent(2));
}

// Shows which parts depend on the key: signature and length stay the same, the key byte and the
// block change, and the split times are the same because they are not scrambled.
TEST_F(RecordFileTest, SavingTwiceDiffersOnlyInKeyAndBlock) {
    setRecords({{"ABC", 26, 5234, 0}}, {{"lesson", 20, 9000, 3}}, {row({100}, 5234)});
    saveWithKey(0x10);
    const Bytes first = fileBytes();
    saveWithKey(0x11);
    const Bytes second = fileBytes();
    // Has to stop the test on a difference: the comparisons below give std::equal no end for the
    // second range and would read past a shorter file.
    ASSERT_EQ(first.size(), second.size());
    const size_t sectionStart = 7 + first[4];
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + 6, second.begin()));
    EXPECT_NE(first[6], second[6]);
    EXPECT_FALSE(std::equal(first.begin() + 7, first.begin() + long(sectionStart), second.begin() + 7));
    EXPECT_TRUE(std::equal(first.begin() + long(sectionStart), first.end(), second.begin() + long(sectionStart)));
}

}  // namespace
