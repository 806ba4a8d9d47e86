// Drill commands: lessons from the settings file, the A-Z drill, and the way
// back from a full-window screen.
#include "program_fixture.h"
#include "screen_commands.h"

#include "app/screen_mode.h"
#include "display/keyboard_view.h"
#include "drill/commands.h"
#include "drill/drill_state.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class LessonCommands : public ProgramTest {
protected:
    static std::string target() { return drill.target; }
    static void expectFreshAtoZ() {
        EXPECT_EQ(target(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        EXPECT_EQ(drill.mode, AtoZ);
        EXPECT_EQ(drill.position, 0);
        EXPECT_EQ(drill.keysTyped, 0);
        EXPECT_TRUE(menuChecked(IDM_ATOZ));
        EXPECT_FALSE(menuChecked(IDM_TIME_ATTACK));
    }
};

TEST_F(LessonCommands, EachStepReadsItsOwnKey) {
    writeSettings("[Tavi]\r\nALPH6=xyz\r\nKANA3=ｱｲｳ\r\nKANA1=ﾊﾁ\r\n");
    start();
    chooseCommand(IDM_KANA1 + 2);  // 仮名 › STEP 3
    EXPECT_EQ(target(), "ｱｲｳ");
    EXPECT_EQ(drill.mode, Lesson);
    EXPECT_EQ(drill.textLength, 3);
    EXPECT_STREQ(counter.text, "0/3");
    EXPECT_FALSE(menuChecked(IDM_ATOZ));  // lessons carry no mark
    chooseCommand(IDM_ALPH1 + 5);            // 英数 › STEP 6
    EXPECT_EQ(target(), "xyz");
    EXPECT_TRUE(headless::messageBoxes().empty());
}

TEST_F(LessonCommands, LongLessonIsCutTo255Bytes) {
    writeSettings("[Tavi]\r\nALPH1=" + std::string(300, 'f') + "\r\n");
    start();
    chooseCommand(IDM_ALPH1);
    EXPECT_EQ(target(), std::string(255, 'f'));
    EXPECT_EQ(drill.textLength, 255);
}

TEST_F(LessonCommands, UnsetLessonTellsAndFallsBackToAtoZ) {
    writeSettings("[Tavi]\r\nALPH1=fjfj\r\nALPH2=\r\n");
    start();
    chooseCommand(IDM_ALPH1);
    typeText("fj");  // a lesson under way
    ASSERT_EQ(drill.position, 2);
    for (WORD unset : {WORD(IDM_ALPH1 + 1), WORD(IDM_KANA1 + 5)}) {  // empty value, missing key
        headless::clearLogs();
        chooseCommand(unset);
        ASSERT_EQ(headless::messageBoxes().size(), 1u);
        const headless::MessageBoxCall& box = headless::messageBoxes()[0];
        EXPECT_EQ(box.owner, app.mainWindow);
        EXPECT_EQ(box.text, "ソレは設定されていません");
        EXPECT_EQ(box.caption, "タヴィ");
        EXPECT_EQ(box.type, UINT(MB_OK));
        expectFreshAtoZ();
    }
}

TEST_F(LessonCommands, AtoZFromTheResultScreenStartsAFreshDrill) {
    writeSettings("[Tavi]\r\nALPH1=q\r\n");
    start();
    chooseCommand(IDM_ALPH1);
    typeText("q");  // the lesson ends; the name dialog goes unanswered
    ASSERT_EQ(screen.mode, Result);
    chooseCommand(IDM_ATOZ);
    EXPECT_EQ(screen.mode, Drill);
    EXPECT_EQ(emu::windowProc(app.mainWindow), &DrillWindowProc);
    expectFreshAtoZ();
    typeText("A");  // the drill screen judges again
    EXPECT_EQ(drill.keysTyped, 1);
}

// Stands in for ScreenWindowProc so that installing the procedure again shows.
LRESULT CALLBACK forwardingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ScreenWindowProc(window, message, wParam, lParam);
}

bool drawnText(const std::string& text) {
    for (const headless::TextCall& call : headless::texts())
        if (call.text == text) return true;
    return false;
}

TEST_F(LessonCommands, ChoosingTheShownScreenRedrawsWithoutReinstalling) {
    start();
    chooseCommand(IDM_RECORDS_ATOZ);
    ASSERT_EQ(screen.mode, RecordsAtoZ);
    ASSERT_EQ(emu::windowProc(app.mainWindow), &ScreenWindowProc);
    SetWindowLongPtrA(app.mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(forwardingProc));
    headless::clearLogs();
    chooseCommand(IDM_RECORDS_ATOZ);
    EXPECT_EQ(emu::windowProc(app.mainWindow), &forwardingProc);
    EXPECT_TRUE(drawnText("歴代のアレ"));
    chooseCommand(IDM_RECORDS_OTHER);  // another screen: the mode changes and the procedure is installed
    EXPECT_EQ(screen.mode, RecordsOther);
    EXPECT_EQ(emu::windowProc(app.mainWindow), &ScreenWindowProc);
    EXPECT_TRUE(drawnText("歴代のソレ"));
}

// The sample settings file: every lesson byte has a key on the drawn keyboard,
// English lessons are printable ASCII and kana lessons half-width katakana.
TEST_F(LessonCommands, SampleLessonsUseOnlyDrawnKeys) {
    std::ifstream sample(TAVI_SOURCE_DIR "/data/TAVI.INI", std::ios::binary);
    ASSERT_TRUE(sample);
    writeSettings(std::string(std::istreambuf_iterator<char>(sample), {}));
    start();
    EXPECT_FALSE(menuChecked(IDM_SOUND));      // WAVEON=0: quiet at start
    EXPECT_TRUE(menuChecked(IDM_MISS_COUNT));  // MissCount=1
    for (WORD id = IDM_ALPH1; id < IDM_ATOZ; ++id) {
        SCOPED_TRACE(id);
        chooseCommand(id);
        ASSERT_EQ(drill.mode, Lesson);
        const size_t length = std::strlen(drill.target);
        EXPECT_GE(length, 40u);
        EXPECT_LT(length, 255u);  // nothing of the lesson is cut
        const bool kana = id >= IDM_KANA1;
        for (size_t i = 0; i < length; ++i) {
            const BYTE byte = BYTE(drill.target[i]);
            SCOPED_TRACE(i);
            EXPECT_TRUE(kana ? byte >= 0xA1 && byte <= 0xDF : byte > 0x20 && byte < 0x7F);
            const SHORT key = VkKeyScanA(CHAR(byte));
            ASSERT_NE(key, -1);
            EXPECT_NE(keyMap[LOBYTE(key)].columnPlusOne, 0);
        }
    }
    EXPECT_TRUE(headless::messageBoxes().empty());
}

}  // namespace
