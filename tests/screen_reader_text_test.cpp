// What the window tells screen readers through SetAccessibleTextA: each screen's name and the lines a
// sighted learner reads there, told again when they change and only then.
#include "finish_run.h"
#include "screen_commands.h"

#include "app/screen_mode.h"
#include "drill/finish.h"
#include "drill/ranks.h"
#include "resources/resource_ids.h"

#include <string>
#include <utility>

namespace {

using ScreenReaderText = ProgramTest;

headless::AccessibleText told() { return headless::accessibleText(app.mainWindow); }

// The drill screen: the drill's name, the character to type and the counter; a keystroke that
// changes them tells the new ones, a redraw that changes nothing tells nothing.
TEST_F(ScreenReaderText, TheDrillScreenTellsTheNextCharacterAndTheCounter) {
    start();
    EXPECT_EQ(told().name, "A から Z");
    EXPECT_EQ(told().text, "A\n0/26");
    typeText("a");
    EXPECT_EQ(told().text, "B\n1/26");
    const int changes = told().changes;
    typeText("x");  // a miss: the strip turns red and back, the words stay
    InvalidateRect(app.mainWindow, nullptr, FALSE);
    headless::pump();
    EXPECT_EQ(told().changes, changes);
    headless::scriptDialog({"60", IDOK});
    chooseCommand(IDM_TIME_ATTACK);
    EXPECT_EQ(told().name, "タイムアタック");
    EXPECT_EQ(told().text.substr(told().text.find('\n')), "\n0") << "a time attack counts without a length";
}

// The result screen and the hall of fame: their lines in reading order.
TEST_F(ScreenReaderText, TheResultAndTheHallOfFameTellTheirLines) {
    start();
    answerName("Tavi");
    typeTimed(kAlphabetText, 200);
    ASSERT_EQ(screen.mode, Result);
    const headless::AccessibleText result = told();
    EXPECT_EQ(result.name, "結果");
    EXPECT_NE(result.text.find(finish.resultLine), std::string::npos) << result.text;
    EXPECT_NE(result.text.find(finish.currentRank->title), std::string::npos);
    EXPECT_EQ(result.text.substr(result.text.rfind('\n') + 1), "Enter を押してね");

    pressKey(VK_RETURN);
    EXPECT_EQ(told().name, "A から Z") << "back on the drill screen";
    chooseCommand(IDM_RECORDS_ATOZ);
    const headless::AccessibleText records = told();
    EXPECT_EQ(records.name, std::string(hallOfFameCaption[0], 10));
    EXPECT_EQ(records.text.rfind("1.", 0), 0u) << records.text;
    EXPECT_NE(records.text.find("Tavi"), std::string::npos);
    EXPECT_NE(records.text.find("全 26キー"), std::string::npos);
}

// The other screens tell their name and their texts, so nothing stale is read out there.
TEST_F(ScreenReaderText, EveryOtherScreenTellsItsName) {
    start();
    const std::pair<WORD, const char*> screens[] = {
        {IDM_PROGRESS, "上達の記録"}, {IDM_WEAK_KEYS, "苦手なキー"}, {IDM_VERSION, "バージョン情報"}};
    for (const auto& [command, name] : screens) {
        chooseCommand(command);
        EXPECT_EQ(told().name, name);
        EXPECT_FALSE(told().text.empty()) << name;
        pressKey(VK_RETURN);
    }
}

}  // namespace
