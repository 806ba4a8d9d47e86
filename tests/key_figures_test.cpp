// The per-key figures through real keystrokes: strokes expected, misses, the times of right strokes
// (the first of a drill and one after a skip untimed), kept only for finished drills and written to
// TAVI.KEY at each finish; a damaged key file starts from zero, and two programs add up.
#include "finish_run.h"
#include "screen_commands.h"

#include "drill/commands.h"
#include "progress/key_figures.h"
#include "progress/key_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<char>;

const KeyFigure& figureOf(char ch) { return keyTotals.keys[drawnKeyIndexOfVk(LOBYTE(VkKeyScanA(ch)))]; }

void expectFigure(char ch, DWORD expected, DWORD misses, DWORD timedCount, uint64_t timeSum) {
    const KeyFigure& f = figureOf(ch);
    EXPECT_EQ(f.expected, expected) << ch;
    EXPECT_EQ(f.misses, misses) << ch;
    EXPECT_EQ(f.timedCount, timedCount) << ch;
    EXPECT_EQ(f.timeSum, timeSum) << ch;
}

bool allZero(const KeyFigures& figures) { return figures == KeyFigures{}; }

class KeyFiguresTest : public ProgramTest {
protected:
    // Forgets what memory holds and reads the key file as a start-up would.
    static void reload() {
        keyTotals = KeyFigures{};
        loadKeyFigures();
    }
};

TEST_F(KeyFiguresTest, RightWrongAndTimedStrokes) {
    start();
    useLesson("abc");
    typeText("s");  // before the first right key: dropped, as the drill's misses are
    headless::advance(500);
    typeText("a");  // the first right key: not timed
    headless::advance(300);
    typeText("x");  // b expected: a miss
    headless::advance(100);
    typeText("b");  // timed from the stroke before, the miss
    headless::advance(250);
    typeText("c");
    ASSERT_EQ(screen.mode, Result);
    expectFigure('a', 1, 0, 0, 0);
    expectFigure('b', 2, 1, 1, 100);
    expectFigure('c', 1, 0, 1, 250);
    expectFigure('s', 0, 0, 0, 0);
    expectFigure('x', 0, 0, 0, 0);

    // The same figures came back from the file.
    const KeyFigures written = keyTotals;
    reload();
    EXPECT_TRUE(written == keyTotals);
    EXPECT_EQ(fileContents("TAVI.KEY").size(), kKeyFileSize);
}

// What happens between the strokes of a and b: b is not timed, c is timed from b.
struct Interruption {
    const char* name;
    void (*between)();
};

const Interruption kInterruptions[] = {
    {"ASkip",
     [] {
         headless::advance(1100);
         headless::pump();  // the one-second limit skips b
         ASSERT_EQ(drill.skips, 1);
         ASSERT_EQ(drill.position, 2);
     }},
    {"AnotherScreen",
     [] {
         chooseCommand(IDM_WEAK_KEYS);
         headless::advance(5000);
         pressKey(VK_RETURN);
     }},
};

void PrintTo(const Interruption& row, std::ostream* out) { *out << row.name; }

class InterruptedTiming : public KeyFiguresTest, public ::testing::WithParamInterface<Interruption> {};

TEST_P(InterruptedTiming, NextStrokeIsNotTimed) {
    start();
    headless::scriptDialog({"1", IDOK});
    chooseCommand(IDM_KEY_LIMIT);
    useLesson("abcd");
    typeText("a");
    GetParam().between();
    const char next = drill.target[drill.position];
    headless::advance(200);
    typeText(std::string(1, next));
    headless::advance(300);
    while (screen.mode != Result) typeText(std::string(1, drill.target[drill.position]));
    expectFigure(next, 1, 0, 0, 0);
    const KeyFigure& after = figureOf(char(next + 1));
    EXPECT_EQ(after.timedCount, 1u);
    EXPECT_EQ(after.timeSum, 300u);
}

INSTANTIATE_TEST_SUITE_P(Interruptions, InterruptedTiming, ::testing::ValuesIn(kInterruptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyFiguresTest, OnlyFinishedDrillsCount) {
    start();
    useLesson("abc");
    typeTimed("ab", 100);
    chooseCommand(IDM_ATOZ);  // given up
    typeTimed("ab", 100);
    EXPECT_TRUE(allZero(keyTotals));
    EXPECT_FALSE(std::filesystem::exists(directory() / "TAVI.KEY"));
    typeTimed("CDEFGHIJKLMNOPQRSTUVWXYZ", 100);
    ASSERT_EQ(screen.mode, Result);
    // Only the A-Z drill: its a and b, not those of the lesson given up.
    expectFigure('a', 1, 0, 0, 0);
    expectFigure('b', 1, 0, 1, 100);
    expectFigure('z', 1, 0, 1, 100);
}

TEST_F(KeyFiguresTest, TimeAttackEndedByTheTimerCounts) {
    start();
    headless::scriptDialog({"1", IDOK});
    chooseCommand(IDM_TIME_ATTACK);
    const char first = drill.target[0];
    typeText(std::string(1, char(first + 'a' - 'A')));
    headless::advance(1200);
    headless::pump();
    ASSERT_EQ(screen.mode, Result);
    EXPECT_EQ(figureOf(first).expected, 1u);
}

struct Damage {
    const char* name;
    void (*spoil)(Bytes& bytes);
};

const Damage kDamages[] = {
    {"Empty", [](Bytes& b) { b.clear(); }},
    {"CutShort", [](Bytes& b) { b.resize(b.size() - 1); }},
    {"OneByteTooMany", [](Bytes& b) { b.push_back(0); }},
    {"WrongSignature", [](Bytes& b) { b[1] = 'X'; }},
    {"FigureChanged", [](Bytes& b) { b[6] ^= 1; }},
    {"HashChanged", [](Bytes& b) { b.back() ^= 0x80; }},
    {"OtherKeyCount", [](Bytes& b) { b[4] = 47; }},
    {"MoreMissesThanStrokes",
     [](Bytes& b) {
         KeyFigures figures{};
         figures.keys[3] = {2, 3, 0, 0};
         std::vector<BYTE> encoded(kKeyFileSize);
         encodeKeyFigures(figures, encoded.data());
         b.assign(encoded.begin(), encoded.end());
     }},
};

void PrintTo(const Damage& row, std::ostream* out) { *out << row.name; }

class DamagedKeyFile : public KeyFiguresTest, public ::testing::WithParamInterface<Damage> {};

// A damaged file gives zero figures at start-up; the next finish keeps it as TAVI.KEY.bad, says
// so, and writes a sound file with only the new drill in it. An empty file is simply replaced.
TEST_P(DamagedKeyFile, StartsFromZero) {
    KeyFigures stored{};
    stored.keys[0] = {10, 2, 7, 1234};
    std::vector<BYTE> encoded(kKeyFileSize);
    encodeKeyFigures(stored, encoded.data());
    Bytes bytes(encoded.begin(), encoded.end());
    GetParam().spoil(bytes);
    writeFile("TAVI.KEY", std::string_view(bytes.data(), bytes.size()));

    start();
    EXPECT_TRUE(allZero(keyTotals));
    EXPECT_TRUE(headless::messageBoxes().empty());
    useLesson("1");
    typeText("1");
    ASSERT_EQ(screen.mode, Result);
    reload();
    expectFigure('1', 1, 0, 0, 0);
    const bool empty = bytes.empty();
    ASSERT_EQ(headless::messageBoxes().size(), empty ? 0u : 1u);
    if (!empty) {
        EXPECT_EQ(headless::messageBoxes()[0].text, "苦手なキーの記録が壊れていたので TAVI.KEY.bad として残し、新しく記録します");
        EXPECT_EQ(fileContents("TAVI.KEY.bad"), std::string(bytes.data(), bytes.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedKeyFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyFileFormat, LargeFiguresSurviveTheFile) {
    KeyFigures figures{};
    for (int i = 0; i < kDrawnKeys; ++i)
        figures.keys[i] = {0xFFFFFFF0u + DWORD(i % 16), DWORD(i), DWORD(i * 3), (uint64_t(1) << 40) + i};
    std::vector<BYTE> bytes(kKeyFileSize);
    encodeKeyFigures(figures, bytes.data());
    KeyFigures read;
    ASSERT_TRUE(decodeKeyFigures(bytes.data(), bytes.size(), read));
    EXPECT_TRUE(figures == read);
}

TEST(KeyFileFormat, SumsHoldAtTheirLargestValue) {
    KeyFigures a{}, b{};
    a.keys[0] = {0xFFFFFFFEu, 1, 5, UINT64_MAX - 1};
    b.keys[0] = {5, 1, 1, 10};
    addFigures(a, b);
    EXPECT_EQ(a.keys[0].expected, 0xFFFFFFFFu);
    EXPECT_EQ(a.keys[0].misses, 2u);
    EXPECT_EQ(a.keys[0].timeSum, UINT64_MAX);
}

// A second program in the same folder finishes a drill while the first runs: the first program's
// next finish adds its own drill to what the file holds, so neither loses the other's strokes.
TEST_F(KeyFiguresTest, TwoProgramsAddUp) {
    start();
    ASSERT_TRUE(allZero(keyTotals));
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A fresh program of its own: its state was copied, so put it back to a start-up's.
        keyTotals = KeyFigures{};
        loadKeyFigures();
        useLesson("ab");
        typeTimed("ab", 100);
        _exit(screen.mode == Result ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    useLesson("ba");
    typeTimed("ba", 300);
    ASSERT_EQ(screen.mode, Result);
    expectFigure('a', 2, 0, 1, 300);
    expectFigure('b', 2, 0, 1, 100);
    reload();
    expectFigure('a', 2, 0, 1, 300);
    expectFigure('b', 2, 0, 1, 100);
}

}  // namespace
