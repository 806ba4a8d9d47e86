// The floor under a keystroke: filling and copying as many bytes as the drill strip holds at 1920 x 1080
// (its pixels at four bytes each), with memset and memcpy, in two buffers of that size. A keystroke
// refills the strip in the back buffer and copies it to the window; it cannot cost less than this.
#include "bench_program.h"

#include "display/layout.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

size_t stripBytes() {
    bench::startProgram();
    bench::resizeClient(1920, 1080);
    const RECT strip = targetAreaRect();
    return size_t(strip.right - strip.left) * size_t(strip.bottom - strip.top) * sizeof(uint32_t);
}

void BM_Floor(benchmark::State& state) {
    const size_t bytes = stripBytes();
    std::vector<unsigned char> backBuffer(bytes), window(bytes);
    for (auto _ : state) {
        std::memset(backBuffer.data(), 0xF0, bytes);
        std::memcpy(window.data(), backBuffer.data(), bytes);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["stripBytes"] = double(bytes);
}
BENCHMARK(BM_Floor);

}  // namespace
