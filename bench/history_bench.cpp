// What the history costs: reading a file of 100,000 runs (years of daily practice), drawing the
// progress screen of the drill that has most of them, and the append of one finish.
#include "bench_program.h"

#include "app/application.h"
#include "progress/history_file.h"
#include "progress/progress_screen.h"
#include "progress/run_files.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kRuns = 100000;

// Runs of every drill, most of them A-Z, with speeds that climb and fall, as a real history has them.
void writeHistory() {
    bench::startProgram();
    std::FILE* file = std::fopen("TAVI.HIS", "wb");
    for (int i = 0; i < kRuns; ++i) {
        HistoryLine line{};
        std::snprintf(line.stamp, sizeof line.stamp, "20%02d-%02d-%02dT%02d:%02d:%02d", 20 + i / 30000,
                      1 + i / 2500 % 12, 1 + i / 80 % 28, i / 60 % 24, i % 60, i * 7 % 60);
        line.kind = BYTE(i % 4 ? 0 : i / 4 % kDrillKinds);
        line.keys = WORD(26 + i % 200);
        line.misses = WORD(i % 5);
        line.timeMs = DWORD(4000 + i * 37 % 9000);
        line.speed = uint64_t(line.keys) * 1000000 / line.timeMs;
        char text[kHistoryLineSize];
        std::fwrite(text, 1, size_t(formatHistoryLine(line, text)), file);
    }
    std::fclose(file);
}

void BM_LoadHistory(benchmark::State& state) {
    writeHistory();
    for (auto _ : state) loadHistory();
    size_t runs = 0;
    for (const DrillHistory& drill : drillHistory) runs += drill.speeds.size();
    if (runs != size_t(kRuns)) state.SkipWithError("the written runs did not all load back");
}
BENCHMARK(BM_LoadHistory)->Unit(benchmark::kMillisecond);

// The screen of A-Z, with about 78,000 runs: one column mean per pixel column.
void BM_DrawProgress(benchmark::State& state) {
    writeHistory();
    bench::resizeClient(1920, 1080);
    openProgress();
    for (auto _ : state) drawProgress();
}
BENCHMARK(BM_DrawProgress)->Unit(benchmark::kMillisecond);

// One finish's line: the save lock taken, the file opened, its last byte checked, the line written
// and flushed to the disk, the file closed.
void BM_AppendHistory(benchmark::State& state) {
    writeHistory();
    for (auto _ : state) {
        queueHistoryLine(5000, 5200);
        saveRunFiles();
    }
}
BENCHMARK(BM_AppendHistory)->Unit(benchmark::kMicrosecond);

}  // namespace
