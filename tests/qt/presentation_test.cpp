// What the layer presents on the desktop driver is in the window's backing store, flushed, as soon as
// the program has done its work and waits again: a keystroke's pixels leave in the turn of its key
// event, not at an update request that Qt handles later.
#include "platform/emu/emu.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/top_level_window.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Everything queued, the layer's and Qt's, until neither has work left.
void settle() {
    for (int i = 0; i < 20; ++i) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        QCoreApplication::processEvents();
    }
}

TEST(Presentation, PixelsFromOutsideAPaintAreInTheBackingStoreWhenTheProgramWaits) {
    qtdriver::QtDriver driver(qApp);
    emu::setDriver(&driver);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "presentation";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND window = CreateWindowExA(0, "presentation", "presentation", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    settle();

    // A key face filled on the window, as a keystroke does, and then nothing but the wait.
    HDC dc = GetDC(window);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT face{10, 10, 50, 30};
    FillRect(dc, &face, red);
    ReleaseDC(window, dc);
    DeleteObject(red);
    ASSERT_FALSE(emu::hasPendingWork());
    driver.waitForEvents(0);

    qtdriver::TopLevelWindow* top = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = dynamic_cast<qtdriver::TopLevelWindow*>(widget)) top = candidate;
    ASSERT_NE(top, nullptr);
    auto* image = dynamic_cast<QImage*>(top->backingStore()->paintDevice());
    ASSERT_NE(image, nullptr);
    const QPoint inside = top->client().mapTo(top, QPoint(20, 15));
    const QPoint outside = top->client().mapTo(top, QPoint(60, 15));
    EXPECT_EQ(image->pixel(inside) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_NE(image->pixel(outside) & 0xFFFFFFu, 0xFF0000u);
    DestroyWindow(window);
}

}  // namespace
