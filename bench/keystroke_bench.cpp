// What a keystroke costs on the drill screen, against a full redraw of the keyboard view: a keystroke
// must stay far below the redraw, since it fills two key faces and redraws only the strip.
#include "app/application.h"
#include "display/keyboard_view.h"
#include "drill/drill_state.h"
#include "platform/headless/headless.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The program on the headless driver, in a time attack that never ends, so that right keys can be
// typed for as long as the benchmark runs.
void startProgram() {
    static bool started = false;
    if (started) return;
    started = true;
    headless::install();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    app.instance = GetModuleHandleA(nullptr);
    initApplication();
    createMainWindow();
    headless::pump();
    drill.mode = TimeAttack;
    drill.attackTotal = 0xFFFFFFFFu;
    drill.target[0] = 'A';
    resetDrill();
}

void pressAndRelease(char ch) {
    int vk = LOBYTE(VkKeyScanA(ch));
    char typed[2] = {ch, 0};
    headless::keyDown(vk, typed);
    headless::pump();
    headless::keyUp(vk);
    headless::pump();
}

void BM_RightKeystroke(benchmark::State& state) {
    startProgram();
    for (auto _ : state) {
        pressAndRelease(drill.target[0]);
        // keysTyped is 16-bit; keep it from wrapping over a long run.
        if (drill.keysTyped > 30000) drill.keysTyped = 1;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["keysTyped"] = drill.keysTyped;
}
BENCHMARK(BM_RightKeystroke);

void BM_WrongKeystroke(benchmark::State& state) {
    startProgram();
    for (auto _ : state) pressAndRelease(drill.target[0] == 'Q' ? 'W' : 'Q');
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WrongKeystroke);

void BM_KeyboardRedraw(benchmark::State& state) {
    startProgram();
    for (auto _ : state) drawKeyboard();
}
BENCHMARK(BM_KeyboardRedraw);

}  // namespace

BENCHMARK_MAIN();
