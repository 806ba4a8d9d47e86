// The progress screen: caption, figures and dates, the series where its formula puts it,
// the column means, and the walk through the drills with Up, Down and Enter.
#include "program_fixture.h"
#include "screen_commands.h"

#include "app/screen_mode.h"
#include "drill/ranks.h"
#include "progress/history_file.h"
#include "progress/progress_screen.h"
#include "resources/resource_ids.h"

#include <string>
#include <vector>

namespace {

// A history line of a run of this drill with this speed: keys in 1000 ms give keys x 1000.
std::string runLine(const char* code, int keys, const char* date = "2026-12-20") {
    return std::string(date) + "T10:00:00\t" + code + "\t" + std::to_string(keys) + "\t0\t0\t1000\t" +
           std::to_string(runSpeed(DWORD(keys), 1000)) + "\r\n";
}

class ProgressScreen : public ProgramTest {
protected:
    std::vector<std::string> drawnTexts() {
        std::vector<std::string> texts;
        for (const headless::TextCall& call : backBufferTexts()) texts.push_back(call.text);
        return texts;
    }
};

TEST_F(ProgressScreen, NoRunsShowsTheCaptionAndTheNote) {
    start();
    headless::clearLogs();
    chooseCommand(IDM_PROGRESS);
    ASSERT_EQ(screen.mode, Progress);
    EXPECT_EQ(emu::windowProc(app.mainWindow), ScreenWindowProc);
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"A から Z", "まだ記録がありません"}));
    for (int key : {VK_UP, VK_DOWN}) pressKey(key);
    EXPECT_EQ(progressDrill, 0) << "nothing to walk to";
    pressKey(VK_RETURN);
    EXPECT_EQ(screen.mode, Drill);
    EXPECT_EQ(emu::windowProc(app.mainWindow), DrillWindowProc);
}

// Up and Down walk the drills with runs in menu order, A-Z first, round in a cycle; the caption
// is the drill's menu name with the popups on its way.
TEST_F(ProgressScreen, UpAndDownWalkTheDrillsWithRuns) {
    writeFile("TAVI.HIS", runLine("TA", 3) + runLine("K2", 2) + runLine("AZ", 1) + runLine("A6", 4));
    start();
    headless::clearLogs();
    chooseCommand(IDM_PROGRESS);
    EXPECT_EQ(backBufferTexts().at(0).text, "A から Z");
    const std::vector<std::pair<int, const char*>> down = {
        {VK_DOWN, "英数 STEP 6"}, {VK_DOWN, "仮名 STEP 2"}, {VK_DOWN, "タイムアタック"}, {VK_DOWN, "A から Z"},
        {VK_UP, "タイムアタック"}, {VK_UP, "仮名 STEP 2"},
    };
    for (const auto& [key, caption] : down) {
        headless::clearLogs();
        pressKey(key);
        ASSERT_FALSE(backBufferTexts().empty());
        EXPECT_EQ(backBufferTexts()[0].text, caption);
        EXPECT_EQ(screen.mode, Progress);
    }
}

TEST_F(ProgressScreen, OpensOnTheFirstDrillWithRuns) {
    writeFile("TAVI.HIS", runLine("K6", 2));
    start();
    headless::clearLogs();
    chooseCommand(IDM_PROGRESS);
    EXPECT_EQ(backBufferTexts().at(0).text, "仮名 STEP 6");
}

}  // namespace
