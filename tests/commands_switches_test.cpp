// The settings switches, help and exit.
#include "program_fixture.h"
#include "screen_commands.h"

#include "app/screen_mode.h"
#include "drill/commands.h"

namespace {

class SwitchCommands : public ProgramTest {};

struct SwitchRow {
    const char* name;
    WORD id;
    UINT Settings::*field;
};

TEST_F(SwitchCommands, TogglingTwiceRestoresSwitchAndMark) {
    writeSettings("[Wave]\r\nMiss=miss.wav\r\n");
    start();
    for (const SwitchRow& row : {SwitchRow{"sound", IDM_SOUND, &Settings::soundOn},
                                 SwitchRow{"miss counting", IDM_MISS_COUNT, &Settings::countMisses}}) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(settings.*row.field, 0u);
        chooseCommand(row.id);
        EXPECT_EQ(settings.*row.field, UINT(MF_CHECKED));
        EXPECT_TRUE(menuChecked(row.id));
        chooseCommand(row.id);
        EXPECT_EQ(settings.*row.field, 0u);
        EXPECT_FALSE(menuChecked(row.id));
    }
}

// F1 goes through accelerator table 105 as the message loop translates it.
void pressF1() {
    HACCEL accelerators = LoadAcceleratorsA(app.instance, MAKEINTRESOURCEA(105));
    MSG message{};
    message.hwnd = app.mainWindow;
    message.message = WM_KEYDOWN;
    message.wParam = VK_F1;
    message.lParam = 0x003B0001;  // scan code of F1, one press
    ASSERT_NE(TranslateAcceleratorA(app.mainWindow, accelerators, &message), 0);
    headless::pump();
}

TEST_F(SwitchCommands, F1OpensTheHelpContentsOnEveryScreen) {
    start();
    for (WORD screenCommand : {WORD(0), WORD(IDM_VERSION), WORD(IDM_RECORDS_OTHER)}) {
        SCOPED_TRACE(screenCommand);
        if (screenCommand) chooseCommand(screenCommand);
        headless::clearLogs();
        pressF1();
        ASSERT_EQ(headless::helpCalls().size(), 1u);
        EXPECT_EQ(headless::helpCalls()[0].file, "TAVI.HLP");
        EXPECT_EQ(headless::helpCalls()[0].command, UINT(HELP_CONTENTS));
    }
    EXPECT_EQ(screen.mode, RecordsOther);  // help changes no screen
}

TEST_F(SwitchCommands, ExitClosesTheWindowWhichReleasesHelp) {
    start();
    headless::clearLogs();
    chooseCommand(IDM_EXIT);
    ASSERT_FALSE(headless::helpCalls().empty());
    EXPECT_EQ(headless::helpCalls().back().command, UINT(HELP_QUIT));
}

TEST_F(SwitchCommands, IdsOutsideTheMenuDoNothing) {
    start();
    headless::clearLogs();
    for (WORD id : {WORD(40000), WORD(40999), WORD(1)}) chooseCommand(id);
    EXPECT_TRUE(headless::messageBoxes().empty());
    EXPECT_TRUE(headless::dialogs().empty());
    EXPECT_TRUE(headless::helpCalls().empty());
    EXPECT_EQ(screen.mode, Drill);
}

}  // namespace
