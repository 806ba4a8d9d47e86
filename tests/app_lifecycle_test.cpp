// The whole program: start-up through WinMain, the exit codes, closing, the end of a session, and the
// messages the main window answers itself.
#include "program_fixture.h"

#include "platform/emu/emu.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

class Program : public ProgramTest {
protected:
    // Runs WinMain; when the program waits for input, it is asked to close.
    [[noreturn]] static void runUntilIdle() {
        headless::onIdle([] { return false; });
        WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWDEFAULT);
        std::abort();  // WinMain ends the process itself
    }
    bool recordFileExists() const { return std::filesystem::exists(directory() / "TAVI.ARE"); }
};

TEST_F(Program, WithoutSettingsItRunsAndClosesWithCodeZero) {
    EXPECT_EXIT(runUntilIdle(), ::testing::ExitedWithCode(0), "");
}

TEST_F(Program, WithFullSettingsItRunsAndClosesWithCodeZero) {
    writeSettings(
        "[HomePosition]\nPos1=C0C0FF\nPos2=FFC0C0\nPos3=FFFFC0\nPos4=C0FFFF\nFrame=D0D0B0\nTarget=4040FF\n"
        "PushKey=FF2020\nCorrect=20FFFF\nTopLine=2223444333222\n2Line=123444432111\n3Line=123444432111\n"
        "BottomLine=12344443211\n"
        "[Font]\nDefault=ＭＳ ゴシック\nTarget=ＭＳ 明朝\nResult=ＭＳ 明朝\nMessage=ＭＳ Ｐゴシック\n"
        "[Wave]\nMiss=miss.wav\nHit=hit.wav\nFinish=finish.wav\nNaming=naming.wav\nWAVEON=1\n"
        "[Tavi]\nMissCount=1\nALPH1=asdf jkl;\nKANA1=ｱｲｳｴｵ\n");
    EXPECT_EXIT(runUntilIdle(), ::testing::ExitedWithCode(0), "");
}

// ExitProcess ends the process, so the message box is checked on the way out and the verdict printed.
void reportStartupFailureBox() {
    const std::vector<headless::MessageBoxCall>& boxes = headless::messageBoxes();
    bool expected = boxes.size() == 1 && boxes[0].owner == nullptr && boxes[0].text == "ウインドウ作成失敗" &&
                    boxes[0].caption == "タヴィ" && boxes[0].type == UINT(MB_ICONERROR);
    std::fprintf(stderr, expected ? "failure box shown\n" : "unexpected message boxes\n");
}

// Another class of the same name is already registered, so registering fails.
TEST_F(Program, FailedRegistrationShowsMessageAndExitsWithCodeOne) {
    auto registerFirstThenRun = [] {
        WNDCLASSA other{};
        other.lpfnWndProc = DefWindowProcA;
        other.lpszClassName = "wcTavi";
        if (!RegisterClassA(&other)) std::abort();
        std::atexit(reportStartupFailureBox);
        runUntilIdle();
    };
    EXPECT_EXIT(registerFirstThenRun(), ::testing::ExitedWithCode(1), "failure box shown");
}

TEST_F(Program, CloseReleasesHelpAndQuitsWithoutWritingUnchangedRecords) {
    start();
    headless::clearLogs();
    SendMessageA(app.mainWindow, WM_CLOSE, 0, 0);
    ASSERT_EQ(headless::helpCalls().size(), 1u);
    EXPECT_EQ(headless::helpCalls()[0].file, "TAVI.HLP");
    EXPECT_EQ(headless::helpCalls()[0].command, UINT(HELP_QUIT));
    EXPECT_FALSE(recordFileExists());
    MSG quit{};
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

TEST_F(Program, CloseWritesChangedRecords) {
    start();
    app.recordsChanged = 1;
    SendMessageA(app.mainWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(recordFileExists());
}

TEST_F(Program, EndOfSessionWritesChangedRecordsAndKeepsTheWindow) {
    start();
    SendMessageA(app.mainWindow, WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(recordFileExists());
    app.recordsChanged = 1;
    SendMessageA(app.mainWindow, WM_ENDSESSION, FALSE, 0);
    EXPECT_TRUE(recordFileExists());
    EXPECT_EQ(emu::windowProc(app.mainWindow), DrillWindowProc);
}

// Dragging anywhere in the client area moves the window as its title bar would.
TEST_F(Program, ClientAreaAnswersAsCaption) {
    start();
    RECT frame{};
    GetWindowRect(app.mainWindow, &frame);
    LPARAM inside = MAKELPARAM(frame.left + 100, frame.top + 300);
    EXPECT_EQ(SendMessageA(app.mainWindow, WM_NCHITTEST, 0, inside), HTCAPTION);
}

// Palette messages copy the back buffer to the window, except for a change this window made itself.
TEST_F(Program, PaletteMessagesRepaintFromTheBackBuffer) {
    start();
    POINT q = keyFaceCentre('q');
    auto scribble = [&] {
        HDC dc = GetDC(app.mainWindow);
        RECT all{0, 0, 640, 480};
        FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(app.mainWindow, dc);
    };
    scribble();
    EXPECT_EQ(SendMessageA(app.mainWindow, WM_PALETTECHANGED, WPARAM(app.mainWindow), 0), 1);
    EXPECT_EQ(windowPixel(q.x, q.y), RGB(0, 0, 0));
    EXPECT_EQ(SendMessageA(app.mainWindow, WM_PALETTECHANGED, 0, 0), 1);
    EXPECT_EQ(windowPixel(q.x, q.y), slotColour(Pos1));
    scribble();
    EXPECT_EQ(SendMessageA(app.mainWindow, WM_QUERYNEWPALETTE, 0, 0), 1);
    EXPECT_EQ(windowPixel(q.x, q.y), slotColour(Pos1));
}

// Painting copies the invalid part of the back buffer, and nothing erases the window first.
TEST_F(Program, PaintCopiesOnlyTheInvalidRectangle) {
    start();
    HDC dc = GetDC(app.mainWindow);
    RECT all{0, 0, 640, 480};
    FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(app.mainWindow, dc);
    RECT q = keyFaceRect('Q');
    InvalidateRect(app.mainWindow, &q, FALSE);
    headless::pump();
    EXPECT_EQ(windowPixel(q.left, q.top), slotColour(Pos1));
    EXPECT_EQ(windowPixel(q.right - 1, q.bottom - 1), slotColour(Pos1));
    EXPECT_EQ(windowPixel(q.right + 5, q.top), RGB(0, 0, 0));
}

}  // namespace
