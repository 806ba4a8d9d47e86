// The hall-of-fame screen: heading, places, titles, names and figures.
#include "program_fixture.h"
#include "screen_commands.h"

#include "app/screen_mode.h"
#include "drill/commands.h"
#include "records/record_file.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class HallOfFameScreen : public ProgramTest {
protected:
    static void setEntry(HallOfFameEntry& entry, const char* name, WORD keys, DWORD ms) {
        entry = HallOfFameEntry{};
        std::strcpy(entry.name, name);
        entry.keyCount = keys;
        entry.timeMs = ms;
        entry.checkValue = entryCheck(entry);
    }
};

struct EntryRow {
    const char* name;
    WORD keys;
    DWORD ms;
    const char* firstLine;
    const char* secondLine;
};

const EntryRow kEntries[] = {
    {"A-Z run", 26, 5234, "1.ぐれぇとABC", "秒間  4.967キー 全 26キー   5.234秒"},
    {"long lesson", 200, 61020, "1.激走タイパー弐号ABC", "秒間  3.277キー 全200キー  61.020秒"},
    {"no time", 1, 0, "1.おまえには失望したABC", "秒間  0.000キー 全  1キー   0.000秒"},
};

TEST_F(HallOfFameScreen, EntryLines) {
    start();
    // 640 x 480: heading 106 high, lines of (480 - 106) / 10 = 37.
    for (const EntryRow& row : kEntries) {
        SCOPED_TRACE(row.name);
        setEntry(hallOfFame.atoz[0], "ABC", row.keys, row.ms);
        headless::clearLogs();
        chooseCommand(IDM_RECORDS_ATOZ);
        const std::vector<headless::TextCall> calls = backBufferTexts();
        ASSERT_EQ(calls.size(), 3u);  // heading and the entry's two lines
        EXPECT_EQ(calls[1].text, row.firstLine);
        EXPECT_EQ(calls[1].x, 0);
        EXPECT_EQ(calls[1].y, 106);
        EXPECT_EQ(calls[1].font.height, 37);
        EXPECT_EQ(calls[2].text, row.secondLine);
        EXPECT_EQ(calls[2].x, 10);
        EXPECT_EQ(calls[2].y, 143);
    }
}

TEST_F(HallOfFameScreen, HeadingNamesTheTable) {
    start();
    setEntry(hallOfFame.other[0], "TA", 100, 20000);
    for (WORD id : {WORD(IDM_RECORDS_ATOZ), WORD(IDM_RECORDS_OTHER)}) {
        SCOPED_TRACE(id);
        headless::clearLogs();
        chooseCommand(id);
        const std::vector<headless::TextCall> calls = backBufferTexts();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0].text, id == IDM_RECORDS_ATOZ ? "歴代のアレ" : "歴代のソレ");
        EXPECT_EQ(calls[0].y, 0);
        EXPECT_EQ(calls[0].font.height, 106);
        EXPECT_EQ(calls[0].font.width, 64);
        EXPECT_EQ(calls[0].font.weight, FW_HEAVY);
        EXPECT_EQ(calls.size(), id == IDM_RECORDS_ATOZ ? 1u : 3u);  // the A-Z table is empty
    }
}

TEST_F(HallOfFameScreen, ListStopsAtTheFirstFreeSlot) {
    start();
    setEntry(hallOfFame.atoz[0], "ONE", 26, 4000);
    setEntry(hallOfFame.atoz[1], "TWO", 26, 5000);
    setEntry(hallOfFame.atoz[2], "THREE", 26, 6000);
    setEntry(hallOfFame.atoz[4], "STALE", 26, 9000);  // behind a free slot: not part of the table
    headless::clearLogs();
    chooseCommand(IDM_RECORDS_ATOZ);
    const std::vector<headless::TextCall> calls = backBufferTexts();
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[5].text.substr(0, 2), "3.");
    EXPECT_EQ(calls[5].y, 106 + 4 * 37);
}

// Wider than six times its height: the line height is negative and the
// entries climb from the heading upward.
TEST_F(HallOfFameScreen, VeryWideWindowDrawsUpward) {
    start();
    for (int i = 0; i < kTableSize; ++i) setEntry(hallOfFame.atoz[i], "WIDE", 26, 5000 + i);
    chooseCommand(IDM_RECORDS_ATOZ);
    headless::clearLogs();
    emu::clientResized(app.mainWindow, 1200, 100, SIZE_RESTORED);
    headless::pump();
    const std::vector<headless::TextCall> calls = backBufferTexts();
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[0].font.height, 200);
    EXPECT_EQ(calls[1].font.height, -10);  // (100 - 200) / 10
    EXPECT_EQ(calls[1].y, 200);
    EXPECT_EQ(calls[3].y, 180);
    EXPECT_EQ(calls[9].y, 120);
}

}  // namespace
