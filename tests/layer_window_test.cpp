// The layer's windows: creation, the default procedure, swapping the
// procedure, resizing, and painting from the update region.
#include "layer_window_fixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

using layer_window = LayerWindowTest;
using layer_paint = LayerWindowTest;

namespace {

int procedureCalls = 0;
LRESULT CALLBACK swappedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ++procedureCalls;
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

TEST_F(layer_window, CreationSendsCreateThenSizeWithTheClientSize) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = recordingProc;
    windowClass.lpszClassName = "LayerTest";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    EXPECT_EQ(RegisterClassA(&windowClass), 0) << "a class name is registered once";
    HWND window = CreateWindowExA(0, "layertest", "Layer", WS_OVERLAPPEDWINDOW, 10, 20, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr) << "class names compare without case";
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].message, WM_CREATE);
    EXPECT_EQ(received[1].message, WM_SIZE);
    EXPECT_EQ(received[1].wParam, static_cast<WPARAM>(SIZE_RESTORED));
    EXPECT_EQ(received[1].lParam, MAKELPARAM(200, 100));

    RECT rect;
    ASSERT_TRUE(GetClientRect(window, &rect));
    EXPECT_EQ(rect, (RECT{0, 0, 200, 100}));
    ASSERT_TRUE(GetWindowRect(window, &rect));
    EXPECT_EQ(rect, (RECT{10, 20, 210, 120}));
    EXPECT_EQ(emu::mainWindow(), window);
    const emu::Surface& surface = emu::windowSurface(window);
    EXPECT_EQ(surface.width, 200);
    EXPECT_EQ(surface.height, 100);
    EXPECT_EQ(headless::windowPixel(window, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(headless::windowPixel(window, 199, 99), RGB(255, 255, 255));
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

// The driver shows a top-level window with its class's icon: the .ico of icon 102 here.
TEST_F(layer_window, ATopLevelWindowCarriesItsClassIcon) {
    WNDCLASSA withIcon{};
    withIcon.lpfnWndProc = recordingProc;
    withIcon.lpszClassName = "WithIcon";
    withIcon.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(102));
    ASSERT_NE(RegisterClassA(&withIcon), 0);
    WNDCLASSA withoutIcon = withIcon;
    withoutIcon.lpszClassName = "WithoutIcon";
    withoutIcon.hIcon = nullptr;
    ASSERT_NE(RegisterClassA(&withoutIcon), 0);
    HWND window = CreateWindowExA(0, "WithIcon", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                  nullptr);
    HWND plain = CreateWindowExA(0, "WithoutIcon", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    const std::string_view icon = emu::windowIcon(window);
    ASSERT_GE(icon.size(), 6u);
    EXPECT_EQ(icon.substr(0, 4), std::string_view("\0\0\1\0", 4));  // an icon file's header
    EXPECT_EQ(icon[4], 2) << "the 32 x 32 and the 16 x 16 picture";
    EXPECT_TRUE(emu::windowIcon(plain).empty());
}

TEST_F(layer_window, HitTestAnswersClientInsideTheClientArea) {
    HWND window = makeWindow();
    EXPECT_EQ(DefWindowProcA(window, WM_NCHITTEST, 0, MAKELPARAM(10, 20)), HTCLIENT);
    EXPECT_EQ(DefWindowProcA(window, WM_NCHITTEST, 0, MAKELPARAM(209, 119)), HTCLIENT);
    EXPECT_NE(DefWindowProcA(window, WM_NCHITTEST, 0, MAKELPARAM(210, 50)), HTCLIENT);
    EXPECT_NE(DefWindowProcA(window, WM_NCHITTEST, 0, MAKELPARAM(9, 50)), HTCLIENT);
}

TEST_F(layer_window, CloseDestroysTheWindowAfterItsDestroyMessage) {
    HWND window = makeWindow();
    SetTimer(window, 1, 100, nullptr);
    PostMessageA(window, WM_CLOSE, 0, 0);
    PostMessageA(window, WM_USER, 0, 0);
    EXPECT_THAT(drain(), ElementsAre(WM_CLOSE)) << "what was queued for the window goes with it";
    EXPECT_THAT(messagesReceived(), ElementsAre(WM_CLOSE, WM_DESTROY));
    RECT rect;
    EXPECT_FALSE(GetClientRect(window, &rect));
    EXPECT_EQ(emu::mainWindow(), nullptr);
    EXPECT_FALSE(emu::timerRunning(window, 1));
    EXPECT_FALSE(DestroyWindow(window));
}

TEST_F(layer_window, ASwappedProcedureGetsTheVeryNextMessage) {
    HWND window = makeWindow();
    procedureCalls = 0;
    PostMessageA(window, WM_USER, 1, 0);
    PostMessageA(window, WM_USER, 2, 0);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    DispatchMessageA(&msg);

    const LONG_PTR previous = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(swappedProc));
    EXPECT_EQ(previous, reinterpret_cast<LONG_PTR>(&LayerWindowTest::recordingProc));
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(swappedProc));
    EXPECT_EQ(emu::windowProc(window), swappedProc);
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    DispatchMessageA(&msg);
    SendMessageA(window, WM_USER, 3, 0);

    EXPECT_EQ(procedureCalls, 2);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].wParam, 1u);
}

TEST_F(layer_window, TextGoesThroughTheProcedureAndCanBeReadBack) {
    HWND window = makeWindow();
    EXPECT_TRUE(SetWindowTextA(window, "タヴィ"));
    EXPECT_THAT(messagesReceived(), ElementsAre(WM_SETTEXT));
    char text[8];
    EXPECT_EQ(SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)), 6);
    EXPECT_STREQ(text, "タヴィ");
    EXPECT_EQ(SendMessageA(window, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(text)), 2) << "cut to the buffer";
}

struct ResizeCase {
    const char* name;
    UINT classStyle;
    int width, height;
    std::vector<RECT> paints;  // WM_PAINT rectangles after the resize
};

class layer_window_resize : public LayerWindowTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(layer_window_resize, RepaintsWhatTheClassStylesAsk) {
    const ResizeCase& row = GetParam();
    HWND window = makeWindow(row.classStyle);
    emu::clientResized(window, row.width, row.height, SIZE_RESTORED);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received[0].message, WM_SIZE);
    EXPECT_EQ(received[0].lParam, MAKELPARAM(row.width, row.height));
    const emu::Surface& surface = emu::windowSurface(window);
    EXPECT_EQ(surface.width, row.width);
    EXPECT_EQ(surface.height, row.height);
    EXPECT_EQ(headless::windowPixel(window, row.width - 1, row.height - 1), RGB(255, 255, 255));
    received.clear();
    drain();
    std::vector<RECT> paints;
    for (const Received& entry : received)
        if (entry.message == WM_PAINT) paints.push_back(entry.paintRect);
    EXPECT_EQ(paints, row.paints);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, layer_window_resize,
    ::testing::Values(ResizeCase{"WiderWithHRedraw", CS_HREDRAW, 300, 100, {RECT{0, 0, 300, 100}}},
                      ResizeCase{"TallerWithVRedraw", CS_VREDRAW, 200, 150, {RECT{0, 0, 200, 150}}},
                      ResizeCase{"WiderWithOnlyVRedrawShowsTheNewStrip", CS_VREDRAW, 300, 100, {RECT{200, 0, 300, 100}}},
                      ResizeCase{"TallerWithoutStylesShowsTheNewStrip", 0, 200, 150, {RECT{0, 100, 200, 150}}},
                      ResizeCase{"SmallerWithoutStylesPaintsNothing", 0, 150, 80, {}},
                      ResizeCase{"SmallerWithHRedrawPaintsAll", CS_HREDRAW, 150, 80, {RECT{0, 0, 150, 80}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(layer_paint, UpdateRegionIsTheUnionAndPaintingValidatesIt) {
    HWND window = makeWindow();
    RECT first{10, 10, 20, 20};
    InvalidateRect(window, &first, FALSE);
    RECT second{50, 5, 60, 15};
    InvalidateRect(window, &second, FALSE);
    RECT outside{150, 90, 400, 300};
    InvalidateRect(window, &outside, FALSE);
    EXPECT_THAT(drain(), ElementsAre(WM_PAINT)) << "one paint, and none once it validated";
    EXPECT_THAT(messagesReceived(), ElementsAre(WM_PAINT)) << "no WM_ERASEBKGND: invalidations never erase";
    EXPECT_EQ(received[0].paintRect, (RECT{10, 5, 200, 100})) << "clipped to the client";
    EXPECT_FALSE(received[0].erase);
}

TEST_F(layer_paint, HiddenWindowsWaitAndUpdateWindowPaintsAtOnce) {
    HWND window = makeWindow();
    ShowWindow(window, SW_HIDE);
    InvalidateRect(window, nullptr, FALSE);
    EXPECT_FALSE(emu::hasPendingWork());
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(emu::hasPendingWork());
    UpdateWindow(window);
    ASSERT_THAT(messagesReceived(), ElementsAre(WM_PAINT)) << "sent, not queued";
    EXPECT_EQ(received[0].paintRect, (RECT{0, 0, 200, 100}));
    EXPECT_FALSE(emu::hasPendingWork());
}
