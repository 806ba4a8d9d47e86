// The romaji drills on the running program: lessons read from ROMA1 to ROMA6, typed in any spelling,
// a wrong letter as a miss, the per-key time limit passing the kana in hand, and the finish with its
// rank, hall-of-fame table, history line and per-key figures.
#include "finish_run.h"
#include "screen_commands.h"

#include "app/screen_mode.h"
#include "app/settings_file.h"
#include "drill/commands.h"
#include "drill/finish.h"
#include "display/keyboard_view.h"
#include "drill/romaji_drill.h"
#include "progress/key_figures.h"
#include "romaji/romaji.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class RomajiDrillTest : public ProgramTest {
protected:
    // ROMA1 set to line, the program started and ローマ字 › STEP 1 chosen.
    void startWith(const std::string& line) {
        writeSettings("[Tavi]\r\nROMA1=" + line + "\r\n");
        start();
        chooseCommand(IDM_ROMA1);
        ASSERT_EQ(drill.mode, Romaji);
    }
    static std::string typedLetters() { return std::string(romaji.letters, size_t(romaji.letterCount)); }
    static std::string guideRest() {
        char rest[kRomajiLettersSize];
        return std::string(rest, size_t(romajiEntryGuide(rest, sizeof rest)));
    }
    std::vector<std::string> historyLines() const {
        std::vector<std::string> lines;
        std::string text = fileContents("TAVI.HIS");
        for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
    // The fields after the date of a history line: drill, keys, skipped, misses, time, speed.
    static std::string afterDate(const std::string& line) { return line.substr(line.find('\t') + 1); }
    static void pressEnter() { pressKey(VK_RETURN); }
};

const char kLesson[] = "切手:きって/写真:しゃしん/コーヒー";

TEST_F(RomajiDrillTest, TypedThroughInTwoSpellings) {
    startWith(kLesson);
    const int kana = romajiKanaCount("きって") + romajiKanaCount("しゃしん") + romajiKanaCount("コーヒー");
    EXPECT_EQ(drill.textLength, kana);  // the counter and the bar count kana
    EXPECT_EQ(std::string(counter.text), "0/" + std::to_string(kana));
    EXPECT_FALSE(menuChecked(IDM_ATOZ)) << "lessons carry no mark";
    struct Row {
        const char* name;
        const char* letters;
    };
    const Row rows[] = {
        {"Hepburn", "kitteshashinnko-hi-"},
        {"kunrei with nn, xtu, split kana and capitals", "KIXTUTESIXYASINNKO-HI-"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        typeText(row.letters);
        ASSERT_EQ(screen.mode, Result);
        pressEnter();
        ASSERT_EQ(screen.mode, Drill);
        EXPECT_EQ(romaji.entry, 0) << "ready again at the first entry";
    }
    const std::vector<std::string> lines = historyLines();
    ASSERT_EQ(lines.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const std::string expected = "R1\t" + std::to_string(std::string(rows[i].letters).size()) + "\t0\t0\t";
        EXPECT_EQ(afterDate(lines[i]).substr(0, expected.size()), expected) << lines[i];
    }
}

// Shown as every drill shows a miss: the struck key in PushKey, the guide's next key in Target; the
// guide and the letters typed stay as they were.
TEST_F(RomajiDrillTest, WrongLetterIsOneMissAndTheGuideStays) {
    startWith(kLesson);
    typeText("ki");
    ASSERT_EQ(guideRest(), "tte");
    const POINT q = keyFaceCentre('q'), t = keyFaceCentre('t');
    headless::keyDown('Q', "q");
    headless::pump();
    EXPECT_EQ(drill.misses, 1);
    EXPECT_EQ(windowPixel(q.x, q.y), slotColour(PushKey));
    EXPECT_EQ(windowPixel(t.x, t.y), slotColour(Target));
    EXPECT_EQ(typedLetters(), "ki");
    EXPECT_EQ(guideRest(), "tte");
    headless::keyUp('Q');
    headless::pump();
    typeText("tte");
    EXPECT_EQ(romaji.entry, 1) << "the word is done after the miss";
    EXPECT_EQ(drill.misses, 1);
    EXPECT_EQ(drill.keysTyped, 5);
}

TEST_F(RomajiDrillTest, ClockStartsAtTheFirstRightKey) {
    startWith("かさ");
    typeText("q");  // before the first right key: not a miss of the run
    headless::advance(700);
    const DWORD first = headless::now();
    typeText("k");
    EXPECT_EQ(drill.startTime, first);
    EXPECT_EQ(drill.misses, 0);
    headless::advance(300);
    typeText("as");
    headless::advance(200);
    typeText("a");
    ASSERT_EQ(screen.mode, Result);
    const std::vector<std::string> lines = historyLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(afterDate(lines[0]), "R1\t4\t0\t0\t500\t8000");
}

// The kana in hand is passed; letters typed for it go, those of the kana before it stay in the guide.
TEST_F(RomajiDrillTest, TimeLimitSkipsTheKanaInHand) {
    startWith("重ね:かさね/切手:きって");
    headless::scriptDialog({"1", IDOK});
    chooseCommand(IDM_KEY_LIMIT);
    typeText("kas");  // か typed, さ in hand
    ASSERT_EQ(romaji.kanaDone, 1);
    headless::advance(1100);
    headless::pump();
    EXPECT_EQ(drill.skips, 1);
    EXPECT_EQ(typedLetters(), "ka");
    EXPECT_EQ(guideRest(), "ne");
    EXPECT_EQ(romajiKanaPassed(), 2);
    EXPECT_EQ(std::string(counter.text).substr(0, 2), "1/") << "the counter counts kana typed";
    typeText("ne");
    EXPECT_EQ(romaji.entry, 1);
    headless::advance(1100);  // き passed with nothing typed
    headless::pump();
    EXPECT_EQ(drill.skips, 2);
    EXPECT_EQ(guideRest().substr(0, 1), "t") << "っ is in hand";
    typeText("tte");
    ASSERT_EQ(screen.mode, Result);
    EXPECT_NE(std::string(finish.resultLine).find("文字中"), std::string::npos);
}

// Right keys a second, the rank, the table of the lessons, the drill's code in the history.
TEST_F(RomajiDrillTest, FinishRatesRightKeysAndEntersTheOtherTable) {
    startWith("切手:きって");
    answerName("romaji");
    typeTimed("kitte", 250);  // 5 keys in 1 s
    ASSERT_EQ(screen.mode, Result);
    EXPECT_EQ(finish.currentRank, &lookupRank(5000));
    const HallOfFameEntry& entry = hallOfFame.other[0];
    EXPECT_STREQ(entry.name, "romaji");
    EXPECT_EQ(entry.keyCount, 5);
    EXPECT_EQ(DWORD(entry.timeMs), 1000u);
    EXPECT_EQ(headless::dialogs().at(0).caption, "歴代のソレとして認定");
    EXPECT_EQ(hallOfFame.atoz[0].name[0], 0);
    ASSERT_EQ(historyLines().size(), 1u);
    EXPECT_EQ(afterDate(historyLines()[0]), "R1\t5\t0\t0\t1000\t5000");
}

// Each step reads its own key and is written to the history under its own code.
TEST_F(RomajiDrillTest, EachStepHasItsCode) {
    std::string settingsText = "[Tavi]\r\n";
    for (int step = 1; step <= kRomajiSteps; ++step) settingsText += "ROMA" + std::to_string(step) + "=あ\r\n";
    writeSettings(settingsText);
    start();
    for (int step = 0; step < kRomajiSteps; ++step) {
        chooseCommand(WORD(IDM_ROMA1 + step));
        typeText("a");
        pressEnter();
    }
    const std::vector<std::string> lines = historyLines();
    ASSERT_EQ(lines.size(), size_t(kRomajiSteps));
    for (int step = 0; step < kRomajiSteps; ++step)
        EXPECT_EQ(afterDate(lines[step]).substr(0, 3), "R" + std::to_string(step + 1) + "\t");
}

// The figures go to the key the guide expected, whatever spelling was typed.
TEST_F(RomajiDrillTest, KeyFiguresCountTheGuidesKey) {
    startWith("しか");
    auto figure = [](char ch) { return keyTotals.keys[drawnKeyIndexOfVk(LOBYTE(VkKeyScanA(ch)))]; };
    typeText("s");
    ASSERT_EQ(guideRest().substr(0, 1), "h");
    headless::advance(100);
    typeText("q");  // a miss while h is expected
    headless::advance(100);
    typeText("i");  // right, still on h's account
    headless::advance(100);
    typeText("ka");
    ASSERT_EQ(screen.mode, Result);
    EXPECT_EQ(figure('h').expected, 2u);
    EXPECT_EQ(figure('h').misses, 1u);
    EXPECT_EQ(figure('h').timedCount, 1u);
    EXPECT_EQ(figure('h').timeSum, 100u);
    EXPECT_EQ(figure('i').expected, 0u);
    EXPECT_EQ(figure('q').expected, 0u);
    EXPECT_EQ(figure('k').expected, 1u);
    EXPECT_EQ(figure('a').expected, 1u);
}

// A key that is missing says so as the other lessons do; a line with nothing to type says why.
// Either way the A-Z drill follows.
TEST_F(RomajiDrillTest, UnsetOrUnreadableLessonFallsBackToAtoZ) {
    writeSettings("[Tavi]\r\nROMA2=abc:abc/ｶﾅ\r\nROMA3=\r\n");
    start();
    struct Row {
        const char* name;
        WORD command;
        const char* message;
    };
    const Row rows[] = {
        {"missing", IDM_ROMA1, "ソレは設定されていません"},
        {"no readable entry", IDM_ROMA2, "ローマ字で打てる言葉がありません (よみはひらがなかカタカナで書きます)"},
        {"empty", IDM_ROMA3, "ソレは設定されていません"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        headless::clearLogs();
        chooseCommand(row.command);
        ASSERT_EQ(headless::messageBoxes().size(), 1u);
        EXPECT_EQ(headless::messageBoxes()[0].text, row.message);
        EXPECT_EQ(drill.mode, AtoZ);
        EXPECT_TRUE(menuChecked(IDM_ATOZ));
        EXPECT_STREQ(drill.target, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    }
}

// A line is read whole up to its limit; of a longer one the entry at the cut is left out.
TEST_F(RomajiDrillTest, LongLinesUpToTheLimit) {
    std::string whole;
    while (whole.size() + 7 <= size_t(kRomajiLineLimit)) whole += "きって/";  // 7 bytes an entry
    ASSERT_EQ(whole.size(), size_t(kRomajiLineLimit));
    writeSettings("[Tavi]\r\nROMA1=" + whole + "\r\nROMA2=" + whole + "きって\r\n");
    start();
    for (WORD command : {WORD(IDM_ROMA1), WORD(IDM_ROMA2)}) {
        chooseCommand(command);
        ASSERT_EQ(drill.mode, Romaji);
        EXPECT_EQ(romaji.lesson.entryCount, kRomajiLineLimit / 7) << command;
    }
}

// Every entry of the sample settings' six steps can be typed: none is left out.
TEST_F(RomajiDrillTest, SampleLessonsAreReadWhole) {
    std::ifstream sample(TAVI_SOURCE_DIR "/data/TAVI.INI", std::ios::binary);
    ASSERT_TRUE(sample);
    writeSettings(std::string(std::istreambuf_iterator<char>(sample), {}));
    start();
    for (int step = 0; step < kRomajiSteps; ++step) {
        SCOPED_TRACE(step + 1);
        chooseCommand(WORD(IDM_ROMA1 + step));
        ASSERT_EQ(drill.mode, Romaji);
        const std::string key = "ROMA" + std::to_string(step + 1);
        const SettingsFile file(app.settingsPath);
        std::string_view line;
        ASSERT_TRUE(file.find("Tavi", key.c_str(), line));
        EXPECT_EQ(romaji.lesson.entryCount, int(std::count(line.begin(), line.end(), '/')) + 1);
        EXPECT_GE(romaji.lesson.entryCount, 10);
    }
}

}  // namespace
