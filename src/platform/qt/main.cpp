// The desktop program: Qt underneath, our Win32 layer on top, the trainer's
// WinMain above that.
#include "platform/emu/emu.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/session_end.h"

#include <QApplication>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

const char kUsage[] =
    "Usage: tavi [--help | --version]\n"
    "タヴィ: JIS 配列 (日本語キーボード) のタッチタイピング練習ソフト。\n"
    "A touch-typing trainer for the Japanese (JIS) keyboard.\n"
    "\n"
    "tavi reads TAVI.INI from the current folder and keeps its records in TAVI.ARE beside it.\n"
    "tavi-start, the menu entry, starts it in ~/.local/share/tavi with the sample settings.\n"
    "See tavi(1).\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

// Answers --help and --version without a display, and refuses anything else before a window
// opens: the trainer takes no arguments, and a mistyped option must not start it silently.
// Returns the exit status, or -1 when there was nothing to answer.
int answerArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("tavi " TAVI_VERSION);
            return 0;
        }
        std::fprintf(stderr, "tavi: unknown %s '%s' (see tavi --help)\n", argv[i][0] == '-' ? "option" : "argument",
                     argv[i]);
        return 2;
    }
    return -1;
}

// While Qt opens the display: its platform warnings are kept, and its fatal error (which
// would abort with a core dump and a page of plug-in names) becomes one line and exit code 1.
std::string firstPlatformWarning;
QtMessageHandler qtHandler = nullptr;

void openingDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool platform = context.category && std::strncmp(context.category, "qt.qpa", 6) == 0;
    if (type != QtFatalMsg) {
        if (platform && firstPlatformWarning.empty()) firstPlatformWarning = message.toStdString();
        if (!platform) qtHandler(type, context, message);
        return;
    }
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("WAYLAND_DISPLAY"))
        std::fputs("tavi: no display to open (DISPLAY is not set); start tavi in a desktop session\n", stderr);
    else
        std::fprintf(stderr, "tavi: cannot open the display (%s)\n",
                     firstPlatformWarning.empty() ? message.toStdString().c_str() : firstPlatformWarning.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (const int status = answerArguments(argc, argv); status >= 0) return status;
    // Reading the font configuration is the longest single step before the first frame, and the
    // first text needs it; it runs while Qt connects to the display, and Qt's font database then
    // finds it loaded.
    std::thread fontConfiguration([] { FcInit(); });
    static int arguments = argc;  // QApplication keeps a reference; main never returns
    qtHandler = qInstallMessageHandler(openingDisplay);
    auto* application = new QApplication(arguments, argv);
    qInstallMessageHandler(qtHandler);
    fontConfiguration.join();
    static qtdriver::QtDriver driver(application);
    emu::setDriver(&driver);
    qtdriver::endSessionOnSignals(application);
    ExitProcess(static_cast<UINT>(WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWDEFAULT)));
}
