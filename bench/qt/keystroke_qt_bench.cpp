// What a keystroke costs on the desktop driver at a 1920 x 1080 client area: the key events enter the
// client widget as X delivers them (QKeyEvent with the X key code), the program's loop handles the
// messages, and Qt paints and flushes the changed part of the window. The floor is what the strip's
// pixels cost to fill and copy once; the ceiling is a redraw of the whole drill screen.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise (xcb with DISPLAY set works too).
#include "app/application.h"
#include "display/keyboard_view.h"
#include "display/layout.h"
#include "drill/drill_state.h"
#include "platform/emu/emu.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/top_level_window.h"
#include "../strip_floor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr int kClientWidth = 1920;
constexpr int kClientHeight = 1080;

// X key codes (evdev) of the letters, the codes the driver reads from QKeyEvent::nativeScanCode.
constexpr int kLetterKeyCodes[26] = {38, 56, 54, 40, 26, 41, 42, 43, 31, 44, 45, 46, 58,
                                     57, 32, 33, 24, 27, 39, 28, 30, 55, 25, 53, 29, 52};

struct Program {
    qtdriver::TopLevelWindow* window = nullptr;
    HACCEL accelerators = nullptr;
};
Program program;

// The program's message loop, run until nothing is left to do (its paints included).
void runMessages() {
    MSG& message = app.currentMessage;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!TranslateAcceleratorA(app.mainWindow, program.accelerators, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

// Everything both sides have to do: the program's messages, then Qt's paint and flush.
void settle() {
    runMessages();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    runMessages();
}

[[noreturn]] void giveUp(const char* why) {
    std::fprintf(stderr, "tavi_qt_bench: %s\n", why);
    std::exit(1);
}

// The program in its window with a 1920 x 1080 client area, in a time attack that never ends (and
// has no timer), so that right keys can be typed for as long as a benchmark runs.
void startProgram() {
    if (program.window) return;
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    static int argc = 1;
    static char name[] = "tavi_qt_bench";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);
    static qtdriver::QtDriver driver(application);
    emu::setDriver(&driver);

    std::filesystem::current_path(std::filesystem::temp_directory_path());
    app.instance = GetModuleHandleA(nullptr);
    if (!initApplication() || !createMainWindow()) giveUp("the program did not start");
    program.accelerators = LoadAcceleratorsA(app.instance, MAKEINTRESOURCEA(105));
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* top = dynamic_cast<qtdriver::TopLevelWindow*>(widget)) program.window = top;
    if (!program.window) giveUp("no top-level window");
    settle();
    program.window->resize(kClientWidth, kClientHeight + program.window->menuBar()->sizeHint().height());
    settle();
    if (layout.clientWidth != kClientWidth || layout.clientHeight != kClientHeight) giveUp("wrong client size");

    drill.mode = TimeAttack;
    drill.attackTotal = 0xFFFFFFFFu;
    drill.target[0] = 'A';
    resetDrill();
    settle();
}

void sendKey(QEvent::Type type, char letter) {
    const int index = letter - 'A';
    const QString text = type == QEvent::KeyPress ? QString(QChar(letter + ('a' - 'A'))) : QString();
    QKeyEvent event(type, Qt::Key_A + index, Qt::NoModifier, static_cast<quint32>(kLetterKeyCodes[index]), 0, 0,
                    text);
    static ulong clock = 0;  // X stamps every event; a release and a press at one time are an auto-repeat
    event.setTimestamp(++clock);
    QCoreApplication::sendEvent(&program.window->client(), &event);
    settle();
}

// Not inlined: one name for valgrind --toggle-collect to count a keystroke under.
[[gnu::noipa]] void strike(char letter) {
    sendKey(QEvent::KeyPress, letter);
    sendKey(QEvent::KeyRelease, letter);
}

void BM_RightKeystroke(benchmark::State& state) {
    startProgram();
    const auto before = drill.keysTyped;
    for (auto _ : state) {
        strike(drill.target[0]);
        // keysTyped is 16-bit; keep it from wrapping over a long run.
        if (drill.keysTyped > 30000) drill.keysTyped = 1;
    }
    if (drill.keysTyped == before) state.SkipWithError("no right key was counted");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RightKeystroke);

void BM_WrongKeystroke(benchmark::State& state) {
    startProgram();
    const auto before = drill.misses;
    for (auto _ : state) strike(drill.target[0] == 'Q' ? 'W' : 'Q');
    if (drill.misses == before) state.SkipWithError("no miss was counted");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WrongKeystroke);

// The whole drill screen drawn into the back buffer and shown: what a keystroke must stay well below.
void BM_DrillScreenRedraw(benchmark::State& state) {
    startProgram();
    for (auto _ : state) {
        drawKeyboard();
        InvalidateRect(app.mainWindow, nullptr, FALSE);
        settle();
    }
}
BENCHMARK(BM_DrillScreenRedraw);

// The floor: the strip's pixels filled once and copied once.
void BM_StripFillAndCopy(benchmark::State& state) {
    startProgram();
    bench::fillAndCopyStrip(state);
}
BENCHMARK(BM_StripFillAndCopy);


// Where a keystroke's time goes: the strip drawn into the back buffer (its fill, the counter, the big
// letter), then the strip painted to the window and on into Qt's backing store.
void BM_StripIntoBackBuffer(benchmark::State& state) {
    startProgram();
    for (auto _ : state) drawTargetArea();
}
BENCHMARK(BM_StripIntoBackBuffer);

void BM_StripToWidget(benchmark::State& state) {
    startProgram();
    const RECT strip = targetAreaRect();
    for (auto _ : state) {
        InvalidateRect(app.mainWindow, &strip, FALSE);
        settle();
    }
}
BENCHMARK(BM_StripToWidget);

}  // namespace

BENCHMARK_MAIN();
