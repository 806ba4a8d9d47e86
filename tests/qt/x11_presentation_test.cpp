// On X11 the desktop driver keeps a top-level window's surface in memory shared with the X server and
// puts what the layer presents straight to the client area's own window: the pixels are on the screen
// when the program waits, survive a resize and an expose, and the shared memory goes with the window.
// On a server without MIT-SHM the backing store shows them, with nothing shared. Runs on a private Xvfb
// (under_xvfb.sh), with and without the extension.
#include "platform/emu/emu.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/top_level_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kWhite = 0xFFFFFF;

// Everything queued, the layer's and Qt's, for a while: the server's events come in from Qt's reader
// thread.
void settle() {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 300) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

xcb_connection_t* connection() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

bool serverHasSharedMemory() {
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection(), &xcb_shm_id);
    return shm && shm->present;
}

// What the X server shows at (x, y) of the client area, read from the top-level window that holds it
// (a round trip, which follows every request sent before).
uint32_t shownPixel(const QWidget& client, int x, int y) {
    const QWidget& top = *client.window();
    const QPoint at = client.mapTo(&top, QPoint(x, y));
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection(),
        xcb_get_image(connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(top.winId()),
                      int16_t(at.x()), int16_t(at.y()), 1, 1, ~0u),
        nullptr);
    if (!image) return 0xDEADBEEF;
    uint32_t pixel = 0;
    std::memcpy(&pixel, xcb_get_image_data(image), sizeof pixel);
    std::free(image);
    return pixel & 0xFFFFFF;
}

// Shared memory segments mapped into this process.
int sharedSegments() {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);) count += line.find("/SYSV") != std::string::npos;
    return count;
}

qtdriver::TopLevelWindow* topLevel() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* top = dynamic_cast<qtdriver::TopLevelWindow*>(widget)) return top;
    return nullptr;
}

void fill(HWND window, const RECT& rect, COLORREF colour) {
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    ReleaseDC(window, dc);
    DeleteObject(brush);
}

TEST(X11Presentation, PresentedPixelsAreOnTheServerWhenTheProgramWaits) {
    qtdriver::QtDriver driver(qApp);
    emu::setDriver(&driver);
    // A local Xvfb with the extension attaches our memory.
    const bool shared = serverHasSharedMemory();
    EXPECT_EQ(driver.x11Surfaces() != nullptr, shared);
    const int segments = shared ? 1 : 0;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "x11 presentation";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND window = CreateWindowExA(0, "x11 presentation", "x11 presentation", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(sharedSegments(), segments);
    ShowWindow(window, SW_SHOW);
    settle();
    qtdriver::TopLevelWindow* top = topLevel();
    ASSERT_NE(top, nullptr);
    const QWidget& client = top->client();

    // A key face filled outside a paint, as a keystroke does; then nothing but the wait.
    fill(window, RECT{10, 10, 50, 30}, RGB(255, 0, 0));
    ASSERT_FALSE(emu::hasPendingWork());
    driver.waitForEvents(0);
    EXPECT_EQ(shownPixel(client, 20, 15), kRed);
    EXPECT_EQ(shownPixel(client, 60, 15), kWhite);

    // Another window over the client and away again: the expose puts the surface back.
    QWidget cover;
    cover.setGeometry(QRect(client.mapToGlobal(QPoint(0, 0)), QSize(200, 100)));
    cover.setStyleSheet(QStringLiteral("background: blue"));
    cover.show();
    settle();
    cover.hide();
    settle();
    EXPECT_EQ(shownPixel(client, 20, 15), kRed);

    // A new segment of the new size: what fitted is kept, the rest is white.
    top->resize(top->width() + 100, top->height() + 50);
    settle();
    const emu::Surface& surface = emu::windowSurface(window);
    EXPECT_EQ(surface.width, client.width());
    EXPECT_EQ(shownPixel(client, 20, 15), kRed);
    EXPECT_EQ(shownPixel(client, client.width() - 5, client.height() - 5), kWhite);
    EXPECT_EQ(sharedSegments(), segments);

    DestroyWindow(window);
    EXPECT_EQ(sharedSegments(), 0);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
