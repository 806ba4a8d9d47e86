// The layer's message queue: retrieval order, key translation, waiting,
// and timers.
#include "layer_window_fixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

using layer_messages = LayerWindowTest;
using layer_timers = LayerWindowTest;

TEST_F(layer_messages, PostedAndInputFirstThenQuitThenPaintThenTimer) {
    HWND window = makeWindow();
    SetTimer(window, 1, 100, nullptr);
    headless::advance(100);
    InvalidateRect(window, nullptr, FALSE);
    PostMessageA(window, WM_USER, 0, 0);
    headless::keyDown('A', nullptr);
    PostQuitMessage(3);
    PostMessageA(window, WM_USER + 1, 0, 0);
    EXPECT_THAT(drain(), ElementsAre(WM_USER, WM_KEYDOWN, WM_USER + 1, WM_QUIT, WM_PAINT, WM_TIMER));
}

TEST_F(layer_messages, FiltersLeaveOtherMessagesQueued) {
    HWND window = makeWindow();
    PostMessageA(window, WM_USER, 0, 0);
    PostMessageA(window, WM_COMMAND, 7, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, window, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    ASSERT_TRUE(PeekMessageA(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_FALSE(PeekMessageA(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_THAT(drain(), ElementsAre(WM_USER));
}

TEST_F(layer_messages, TranslateMessageQueuesTheCharacterNextWithTheKeyDownsLParam) {
    HWND window = makeWindow();
    const DWORD pressed = headless::now();
    headless::keyDown('A', "a");
    headless::keyUp('A');
    headless::advance(50);
    MSG down;
    ASSERT_TRUE(GetMessageA(&down, nullptr, 0, 0));
    ASSERT_EQ(down.message, WM_KEYDOWN);
    EXPECT_EQ((down.lParam >> 16) & 0xFF, 0x1E) << "the JIS scan code of A";
    EXPECT_TRUE(TranslateMessage(&down));

    MSG character;
    ASSERT_TRUE(GetMessageA(&character, nullptr, 0, 0));
    EXPECT_EQ(character.message, WM_CHAR) << "ahead of the key-up queued before it";
    EXPECT_EQ(character.hwnd, window);
    EXPECT_EQ(character.wParam, static_cast<WPARAM>('a'));
    EXPECT_EQ(character.lParam, down.lParam);
    EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), pressed) << "the time of its key-down";
    MSG up;
    ASSERT_TRUE(GetMessageA(&up, nullptr, 0, 0));
    EXPECT_EQ(up.message, WM_KEYUP);
    EXPECT_TRUE(TranslateMessage(&up)) << "key messages answer non-zero";
    EXPECT_THAT(drain(), ElementsAre());
}

TEST_F(layer_messages, DoubleByteCharactersComeLeadByteFirst) {
    makeWindow();
    headless::keyDown(VK_OEM_5, "ー");
    headless::keyDown('Q', nullptr);
    drain();
    std::vector<WPARAM> characters;
    for (const Received& entry : received)
        if (entry.message == WM_CHAR) characters.push_back(entry.wParam);
    EXPECT_THAT(characters, ElementsAre(0x81, 0x5B));
}

TEST_F(layer_messages, KeyMessagesArriveInTheOrderStruck) {
    makeWindow();
    headless::typeChar('A');
    std::vector<std::pair<UINT, WPARAM>> keys;
    for (const Received& entry : received)
        if (entry.message != WM_CHAR) keys.emplace_back(entry.message, entry.wParam);
    EXPECT_THAT(keys, ElementsAre(std::pair<UINT, WPARAM>{WM_KEYDOWN, VK_SHIFT}, std::pair<UINT, WPARAM>{WM_KEYDOWN, 'A'},
                                  std::pair<UINT, WPARAM>{WM_KEYUP, 'A'}, std::pair<UINT, WPARAM>{WM_KEYUP, VK_SHIFT}));
}

bool down(SHORT state) { return (state & 0x8000) != 0; }

// GetAsyncKeyState is the keyboard now; GetKeyState the keyboard as of the last key message taken.
TEST_F(layer_messages, GetKeyStateFollowsTheKeyMessagesTaken) {
    HWND window = makeWindow();
    headless::keyDown('B', "b");
    headless::keyUp('B');
    EXPECT_FALSE(down(GetAsyncKeyState('B'))) << "released on the keyboard";
    EXPECT_FALSE(down(GetKeyState('B'))) << "no message of it taken yet";
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(down(GetKeyState('B'))) << "looked at, not taken";
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_TRUE(down(GetKeyState('B'))) << "down as of its key-down";
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    ASSERT_EQ(msg.message, WM_KEYUP);
    EXPECT_FALSE(down(GetKeyState('B')));

    // Posted or sent key messages leave the state alone, whatever the keyboard holds.
    headless::setKeyDown('C', true);
    PostMessageA(window, WM_KEYDOWN, 'C', 0x002E0001);
    SendMessageA(window, WM_KEYDOWN, 'C', 0x002E0001);
    drain();
    EXPECT_TRUE(down(GetAsyncKeyState('C')));
    EXPECT_FALSE(down(GetKeyState('C')));
    headless::keyDown('D', "d");
    drain();
    PostMessageA(window, WM_KEYUP, 'D', static_cast<LPARAM>(0xC0200001u));
    drain();
    EXPECT_TRUE(down(GetKeyState('D'))) << "a posted key-up does not release it";
}

TEST_F(layer_messages, SendMessageCallsTheProcedureAtOnce) {
    HWND window = makeWindow();
    EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(50, 50)), HTCLIENT);
    EXPECT_THAT(messagesReceived(), ElementsAre(WM_NCHITTEST));
    EXPECT_FALSE(InSendMessage());
    headless::setInSendMessage(true);
    EXPECT_TRUE(InSendMessage());
}

TEST_F(layer_messages, GetMessageWaitsThroughTheIdleHandler) {
    HWND window = makeWindow();
    SetTimer(window, 1, 100, nullptr);
    int waits = 0;
    headless::onIdle([&waits] {
        ++waits;
        headless::advance(60);
        return true;
    });
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(waits, 2);

    headless::onIdle([] { return false; });
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_CLOSE) << "an idle handler that gives up closes the window";
    EXPECT_EQ(msg.hwnd, window);
}

TEST_F(layer_messages, WaitingWithNothingScriptedEndsTheProcess) {
    makeWindow();
    MSG msg;
    EXPECT_EXIT(GetMessageA(&msg, nullptr, 0, 0), ::testing::ExitedWithCode(99), "no onIdle handler");
}

TEST_F(layer_messages, QuitEndsTheLoopWithItsCode) {
    makeWindow();
    PostQuitMessage(4);
    MSG msg;
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(layer_timers, DueAfterItsPeriodAndOncePerCheck) {
    HWND window = makeWindow();
    EXPECT_EQ(emu::nextTimerDueIn(), -1);
    EXPECT_EQ(SetTimer(window, 1, 100, nullptr), 1u);
    EXPECT_EQ(emu::nextTimerDueIn(), 100);
    headless::advance(99);
    EXPECT_THAT(drain(), ElementsAre());
    headless::advance(1);
    EXPECT_THAT(drain(), ElementsAre(WM_TIMER)) << "due after exactly its period";
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].wParam, 1u);
    headless::advance(1000);
    EXPECT_THAT(drain(), ElementsAre(WM_TIMER)) << "one tick however late";
    EXPECT_EQ(emu::nextTimerDueIn(), 100) << "the next a full period after it";
}

TEST_F(layer_timers, SettingAgainReplacesAndKillStops) {
    HWND window = makeWindow();
    SetTimer(window, 1, 100, nullptr);
    headless::advance(80);
    SetTimer(window, 1, 300, nullptr);
    EXPECT_EQ(emu::timerPeriod(window, 1), 300u);
    headless::advance(100);
    EXPECT_THAT(drain(), ElementsAre()) << "one entry, counted from the second SetTimer";
    headless::advance(200);
    EXPECT_THAT(drain(), ElementsAre(WM_TIMER));

    EXPECT_TRUE(KillTimer(window, 1));
    EXPECT_FALSE(emu::timerRunning(window, 1));
    EXPECT_FALSE(KillTimer(window, 1));
    headless::advance(1000);
    EXPECT_THAT(drain(), ElementsAre());
}
