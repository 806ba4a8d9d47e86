// The settings switches, help and exit.
#include "program_fixture.h"
#include "screen_commands.h"

#include "app/screen_mode.h"
#include "drill/commands.h"

#include <gmock/gmock.h>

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

// The program "installed" in the test's directory, so what lies beside it is up to the test.
std::string programIn(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::string program = (folder / "tavi.exe").string();
    headless::setProgramPath(program);
    return program;
}

TEST_F(SwitchCommands, F1WithoutTaviHlpOpensTheHelpDocumentBesideTheProgramOnEveryScreen) {
    programIn(directory());
    start();
    const std::string document = (directory() / "tavi-help.html").string();
    for (WORD screenCommand : {WORD(0), WORD(IDM_VERSION), WORD(IDM_RECORDS_OTHER)}) {
        SCOPED_TRACE(screenCommand);
        if (screenCommand) chooseCommand(screenCommand);
        headless::clearLogs();
        pressF1();
        EXPECT_TRUE(headless::helpCalls().empty());  // no TAVI.HLP: WinHelpA would only show its own error
        EXPECT_THAT(headless::documentsOpened(), ::testing::ElementsAre(document));
        EXPECT_TRUE(headless::messageBoxes().empty());
    }
    EXPECT_EQ(screen.mode, RecordsOther);  // help changes no screen
}

TEST_F(SwitchCommands, TheHelpDocumentIsFoundBesideAProgramInAFolderWithA5CTrailByte) {
    // "ソ" is 83 5C in CP932: its second byte is no folder separator.
    headless::setProgramPath((directory() / reinterpret_cast<const char*>(u8"ソフト") / "tavi.exe").string());
    start();
    chooseCommand(IDM_HELP);
    EXPECT_THAT(headless::documentsOpened(),
                ::testing::ElementsAre(directory().string() + "/ソフト/tavi-help.html"));
}

TEST_F(SwitchCommands, TaviHlpBesideTheProgramGoesToWinHelp) {
    programIn(directory());
    writeFile("TAVI.HLP", "?_");
    start();
    headless::clearLogs();
    pressF1();
    ASSERT_EQ(headless::helpCalls().size(), 1u);
    EXPECT_EQ(headless::helpCalls()[0].file, (directory() / "TAVI.HLP").string());
    EXPECT_EQ(headless::helpCalls()[0].command, UINT(HELP_CONTENTS));
    EXPECT_TRUE(headless::documentsOpened().empty());
}

TEST_F(SwitchCommands, HelpThatCannotBeOpenedSaysWhichFileIsMissing) {
    programIn(directory() / "bin");
    writeFile("TAVI.HLP", "?_");  // in the current folder, not beside the program: not asked for
    start();
    headless::clearLogs();
    headless::scriptDocumentsOpen(false);
    chooseCommand(IDM_HELP);
    EXPECT_TRUE(headless::helpCalls().empty());
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    const headless::MessageBoxCall& box = headless::messageBoxes()[0];
    EXPECT_EQ(box.caption, "タヴィ");
    EXPECT_EQ(box.owner, app.mainWindow);
    EXPECT_EQ(box.text, "ヘルプ " + (directory() / "bin" / "tavi-help.html").string() + " が見つかりません。");
    EXPECT_EQ(screen.mode, Drill);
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
