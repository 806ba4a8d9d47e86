// What a full draw of the drill screen costs: a resize of the main window to the measured size, which
// rebuilds the back buffer, draws the whole keyboard and strip into it and paints the whole client.
// Beside it, the keyboard drawing alone, without the paint.
#include "bench_program.h"

#include "app/settings.h"
#include "display/keyboard_view.h"

#include <benchmark/benchmark.h>

namespace {

// The size a measured resize starts from; the resize there is not timed.
constexpr int kAwayWidth = 640;
constexpr int kAwayHeight = 480;

void BM_FullDraw(benchmark::State& state) {
    bench::startProgram();
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        bench::resizeClient(kAwayWidth, kAwayHeight);
        bench::trimLogs();
        state.ResumeTiming();
        bench::resizeClient(width, height);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullDraw)->Args({1920, 1080})->Args({3840, 2160});

void BM_KeyboardDraw(benchmark::State& state) {
    bench::startProgram();
    bench::resizeClient(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        drawKeyboard();
        bench::trimLogs();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyboardDraw)->Args({1920, 1080})->Args({3840, 2160});

// With the key legends: 96 small texts more, paid at a layout, never at a keystroke.
void BM_KeyboardDrawWithLegends(benchmark::State& state) {
    bench::startProgram();
    bench::resizeClient(int(state.range(0)), int(state.range(1)));
    settings.keyLabels = MF_CHECKED;
    for (auto _ : state) {
        drawKeyboard();
        bench::trimLogs();
    }
    settings.keyLabels = 0;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyboardDrawWithLegends)->Args({1920, 1080});

}  // namespace
