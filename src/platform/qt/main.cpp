// The desktop program: Qt underneath, our Win32 layer on top, the trainer's
// WinMain above that.
#include "platform/emu/emu.h"
#include "platform/qt/qt_driver.h"

#include <QApplication>

#include <fontconfig/fontconfig.h>

#include <thread>

int main(int argc, char** argv) {
    // Reading the font configuration is the longest single step before the first frame, and the
    // first text needs it; it runs while Qt connects to the display, and Qt's font database then
    // finds it loaded.
    std::thread fontConfiguration([] { FcInit(); });
    static int arguments = argc;  // QApplication keeps a reference; main never returns
    auto* application = new QApplication(arguments, argv);
    fontConfiguration.join();
    static qtdriver::QtDriver driver(application);
    emu::setDriver(&driver);
    ExitProcess(static_cast<UINT>(WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWDEFAULT)));
}
