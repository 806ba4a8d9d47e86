// What one keystroke costs on the drill screen at 1920 x 1080: WM_KEYDOWN, WM_CHAR and WM_KEYUP with the
// paints they cause. A right key refills the strip, copies it to the window and fills one key face; a
// wrong key fills two key faces and refills and copies the strip twice, once for the miss and once when
// the key comes up.
#include "bench_program.h"

#include "app/settings.h"
#include "display/keyboard_view.h"
#include "drill/drill_state.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// The drill counters are 16-bit; keep them from wrapping over a long run.
constexpr SHORT kCounterCeiling = 30000;
constexpr int kLogTrimPeriod = 1024;

void atFullHd() {
    bench::startProgram();
    bench::resizeClient(kWidth, kHeight);
}

void typeRightKeys(benchmark::State& state) {
    int strokes = 0;
    for (auto _ : state) {
        bench::pressAndRelease(drill.target[0]);
        if (drill.keysTyped > kCounterCeiling) drill.keysTyped = 1;
        if (++strokes % kLogTrimPeriod == 0) bench::trimLogs();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RightKeystroke(benchmark::State& state) {
    atFullHd();
    typeRightKeys(state);
}
BENCHMARK(BM_RightKeystroke);

// The same with the key legends on: they are drawn with the keyboard, so a keystroke should cost
// what it costs without them.
void BM_RightKeystrokeWithLegends(benchmark::State& state) {
    atFullHd();
    settings.keyLabels = MF_CHECKED;
    drawKeyboard();
    typeRightKeys(state);
    settings.keyLabels = 0;
    drawKeyboard();
}
BENCHMARK(BM_RightKeystrokeWithLegends);

void typeWrongKeys(benchmark::State& state) {
    int strokes = 0;
    for (auto _ : state) {
        bench::pressAndRelease(drill.target[0] == 'Q' ? 'W' : 'Q');
        if (drill.misses > kCounterCeiling) drill.misses = 0;
        if (++strokes % kLogTrimPeriod == 0) bench::trimLogs();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_WrongKeystroke(benchmark::State& state) {
    atFullHd();
    typeWrongKeys(state);
}
BENCHMARK(BM_WrongKeystroke);

// A miss with the legends on draws the legends of its two keys again over their fills.
void BM_WrongKeystrokeWithLegends(benchmark::State& state) {
    atFullHd();
    settings.keyLabels = MF_CHECKED;
    drawKeyboard();
    typeWrongKeys(state);
    settings.keyLabels = 0;
    drawKeyboard();
}
BENCHMARK(BM_WrongKeystrokeWithLegends);

}  // namespace
