// The history file TAVI.HIS: the line each finish appends, the lines the reader takes and skips,
// and a failed append.
#include "finish_run.h"
#include "screen_commands.h"

#include "drill/commands.h"
#include "drill/ranks.h"
#include "progress/history_file.h"

#include <sstream>

namespace {

class HistoryTest : public ProgramTest {
protected:
    std::string history() const {
        std::ifstream in(directory() / "TAVI.HIS", std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    bool historyExists() const { return std::filesystem::exists(directory() / "TAVI.HIS"); }
};

// 26 keys in 25 x 200 ms: 26,000,000 / 5000 = 5200 thousandths.
TEST_F(HistoryTest, AnAtoZRunAppendsItsLineWithTheTrueMisses) {
    start();  // miss counting is off: the result hides the misses, the history keeps them
    headless::typeChar('A');
    headless::typeChar('Q');  // wrong twice
    headless::typeChar('Q');
    headless::advance(200);
    typeTimed(kAlphabetText.substr(1), 200);
    EXPECT_EQ(history(), "2026-12-20T14:05:09\tAZ\t26\t0\t2\t5000\t5200\r\n");

    headless::setLocalTime(SYSTEMTIME{2027, 1, 5, 1, 9, 8, 7, 0});
    pressKey(VK_RETURN);
    typeTimed(kAlphabetText, 100);
    EXPECT_EQ(history(), "2026-12-20T14:05:09\tAZ\t26\t0\t2\t5000\t5200\r\n"
                         "2027-01-01T09:08:07\tAZ\t26\t0\t0\t2500\t10400\r\n")
        << "appended, the first line kept";
}

// A lesson of 26 characters, 6 skipped by the time limit and 20 typed in 10.5 s.
TEST_F(HistoryTest, ALessonWithSkipsNamesItsStep) {
    writeSettings("[Tavi]\r\nKANA3=ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n");
    start();
    headless::scriptDialog({"1", IDOK});
    chooseCommand(IDM_KEY_LIMIT);  // one second a key
    chooseCommand(IDM_KANA3);
    typeTimed("ABCDEFGHIJKLMNOPQRST", 500);  // 9.5 s
    for (int tick = 0; tick < 100 && screen.mode != Result; ++tick) {
        headless::advance(100);
        headless::pump();
    }
    ASSERT_EQ(screen.mode, Result);
    HistoryLine line;
    const std::string text = history();
    ASSERT_GE(text.size(), 2u);
    ASSERT_TRUE(parseHistoryLine(text.data(), text.size() - 2, line)) << text;
    EXPECT_EQ(std::string(drillKinds[line.kind].code), "K3");
    EXPECT_EQ(line.keys, 20);
    EXPECT_EQ(line.skips, 6);
    EXPECT_EQ(line.misses, 0);
    EXPECT_EQ(line.speed, runSpeed(20, line.timeMs));
}

TEST_F(HistoryTest, ATimeAttackIsTA) {
    start();
    headless::scriptDialog({"2", IDOK});
    chooseCommand(IDM_TIME_ATTACK);
    for (int key = 0; key < 5; ++key) {
        typeText(std::string(1, drill.target[drill.position]));
        headless::advance(100);
    }
    while (screen.mode != Result) {
        headless::advance(100);
        headless::pump();
    }
    EXPECT_EQ(history().substr(19, 6), "\tTA\t5\t") << history();
}

TEST_F(HistoryTest, ADrillGivenUpOrReplacedWritesNothing) {
    start();
    typeText("ABC");
    chooseCommand(IDM_ATOZ);  // begun again
    typeText("AB");
    chooseCommand(IDM_TIME_ATTACK);  // replaced; the time dialog is cancelled
    typeText("AB");
    chooseCommand(IDM_RECORDS_ATOZ);  // interrupted, then the window closes
    SendMessageA(app.mainWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(historyExists());
}

// A folder in the file's place refuses two appends: one message box, and both runs go out
// with the next one. A failure after that success is told again.
TEST_F(HistoryTest, AFailedAppendIsToldOnceAndRetried) {
    std::filesystem::create_directory(directory() / "TAVI.HIS");
    start();
    typeTimed(kAlphabetText, 200);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "上達の記録を保存できません");
    EXPECT_EQ(headless::messageBoxes()[0].caption, "タヴィ");
    EXPECT_EQ(headless::messageBoxes()[0].owner, app.mainWindow);

    pressKey(VK_RETURN);
    typeTimed(kAlphabetText, 100);
    EXPECT_EQ(headless::messageBoxes().size(), 1u) << "told once";

    std::filesystem::remove(directory() / "TAVI.HIS");
    pressKey(VK_RETURN);
    typeTimed(kAlphabetText, 300);
    EXPECT_EQ(history(), "2026-12-20T14:05:09\tAZ\t26\t0\t0\t5000\t5200\r\n"
                         "2026-12-20T14:05:09\tAZ\t26\t0\t0\t2500\t10400\r\n"
                         "2026-12-20T14:05:09\tAZ\t26\t0\t0\t7500\t3466\r\n");

    std::filesystem::remove(directory() / "TAVI.HIS");
    std::filesystem::create_directory(directory() / "TAVI.HIS");
    pressKey(VK_RETURN);
    typeTimed(kAlphabetText, 100);
    EXPECT_EQ(headless::messageBoxes().size(), 2u) << "a new run of failures";
}

// A line cut short by a failed write (here by hand) is ended before the next one.
TEST_F(HistoryTest, ALineCutShortDoesNotSwallowTheNext) {
    writeFile("TAVI.HIS", "2026-12-20T14:05:09\tAZ\t26\t0\t0\t5000\t52");
    start();
    typeTimed(kAlphabetText, 200);
    EXPECT_EQ(history(), "2026-12-20T14:05:09\tAZ\t26\t0\t0\t5000\t52\r\n"
                         "2026-12-20T14:05:09\tAZ\t26\t0\t0\t5000\t5200\r\n");
    loadHistory();
    EXPECT_EQ(drillHistory[0].speeds, std::vector<uint64_t>{5200}) << "the cut line does not parse";
}

struct LineRow {
    const char* name;
    const char* text;
    bool parses;
};

const LineRow kLines[] = {
    {"a written line", "2026-12-20T14:05:09\tAZ\t26\t0\t2\t5000\t5200", true},
    {"speed 0 in 0 ms", "2026-12-20T14:05:09\tA1\t1\t0\t0\t0\t0", true},
    {"largest counts", "2026-12-20T14:05:09\tTA\t65535\t65535\t65535\t1\t65535000000", true},
    {"speed not from keys and time", "2026-12-20T14:05:09\tAZ\t26\t0\t2\t5000\t52", false},
    {"six fields", "2026-12-20T14:05:09\tAZ\t26\t0\t2\t5000", false},
    {"eight fields", "2026-12-20T14:05:09\tAZ\t26\t0\t2\t5000\t5200\t1", false},
    {"unknown drill", "2026-12-20T14:05:09\tK7\t26\t0\t2\t5000\t5200", false},
    {"month 13", "2026-13-20T14:05:09\tAZ\t26\t0\t2\t5000\t5200", false},
    {"blank for a separator", "2026-12-20 14:05:09\tAZ\t26\t0\t2\t5000\t5200", false},
    {"keys past 16 bits", "2026-12-20T14:05:09\tAZ\t65536\t0\t0\t5000\t13107200", true},
    {"keys past 32 bits", "2026-12-20T14:05:09\tAZ\t4294967296\t0\t0\t5000\t858993459200", false},
    {"time past 32 bits", "2026-12-20T14:05:09\tAZ\t1\t0\t0\t4294967296\t0", false},
    {"sign", "2026-12-20T14:05:09\tAZ\t+26\t0\t2\t5000\t5200", false},
    {"leading zero", "2026-12-20T14:05:09\tAZ\t026\t0\t2\t5000\t5200", false},
    {"empty field", "2026-12-20T14:05:09\tAZ\t26\t\t2\t5000\t5200", false},
    {"empty line", "", false},
};

TEST(progress_history_line, ParsesWhatTheProgramWritesOnly) {
    for (const LineRow& row : kLines) {
        SCOPED_TRACE(row.name);
        HistoryLine line;
        const bool parsed = parseHistoryLine(row.text, std::strlen(row.text), line);
        EXPECT_EQ(parsed, row.parses);
        if (!parsed) continue;
        char out[kHistoryLineSize];
        EXPECT_EQ(std::string(out, size_t(formatHistoryLine(line, out))), std::string(row.text) + "\r\n")
            << "written back byte for byte";
    }
}

// Damaged lines among good ones, LF alone, a line longer than the read buffer, a last line
// without its end: each drill keeps its good runs in order, with their first and last dates.
TEST_F(HistoryTest, ReadingSkipsWhatDoesNotParse) {
    std::string text = "2026-12-01T08:00:00\tAZ\t26\t0\t0\t5000\t5200\r\n"
                       "garbage\r\n"
                       "2026-12-02T08:00:00\tK1\t10\t0\t0\t1000\t10000\n"
                       + std::string(70000, 'x') + "\t2026-12-03T08:00:00\tAZ\t26\t0\t0\t5000\t5200\r\n"
                       "2026-12-04T08:00:00\tAZ\t26\t0\t0\t2600\t10000\r\n"
                       "2026-12-05T08:00:00\tAZ\t26\t0\t0\t2600\t10000";
    writeFile("TAVI.HIS", text);
    start();
    loadHistory();
    EXPECT_EQ(drillHistory[0].speeds, (std::vector<uint64_t>{5200, 10000}));
    EXPECT_STREQ(drillHistory[0].firstStamp, "2026-12-01T08:00:00");
    EXPECT_STREQ(drillHistory[0].lastStamp, "2026-12-04T08:00:00");
    EXPECT_EQ(drillHistory[7].speeds, std::vector<uint64_t>{10000});
    for (int kind : {1, 2, 13}) EXPECT_TRUE(drillHistory[kind].speeds.empty());
}

TEST_F(HistoryTest, AMissingFileIsNoRuns) {
    start();
    loadHistory();
    for (const DrillHistory& runs : drillHistory) EXPECT_TRUE(runs.speeds.empty());
    EXPECT_FALSE(historyExists()) << "reading makes no file";
}

}  // namespace
