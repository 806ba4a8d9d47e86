// The desktop program: Qt underneath, our Win32 layer on top, the trainer's
// WinMain above that.
#include "platform/emu/emu.h"
#include "platform/qt/qt_driver.h"

#include <QApplication>

int main(int argc, char** argv) {
    static int arguments = argc;  // QApplication keeps a reference; main never returns
    auto* application = new QApplication(arguments, argv);
    static qtdriver::QtDriver driver(application);
    emu::setDriver(&driver);
    ExitProcess(static_cast<UINT>(WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWDEFAULT)));
}
