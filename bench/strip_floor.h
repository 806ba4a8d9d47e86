// The floor under a keystroke, for the benchmark of each driver: as many bytes as the drill strip's
// pixels take, filled with memset and copied with memcpy between two buffers of that size. A keystroke
// refills the strip in the back buffer and copies it to the window; it cannot cost less than this.
#pragma once

#include "display/layout.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

inline size_t stripBytes() {
    const RECT strip = targetAreaRect();
    return size_t(strip.right - strip.left) * size_t(strip.bottom - strip.top) * sizeof(uint32_t);
}

inline void fillAndCopyStrip(benchmark::State& state) {
    const size_t bytes = stripBytes();
    std::vector<unsigned char> backBuffer(bytes), window(bytes);
    unsigned char value = 0;
    for (auto _ : state) {
        std::memset(backBuffer.data(), ++value, bytes);
        std::memcpy(window.data(), backBuffer.data(), bytes);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["stripPixels"] = double(bytes / sizeof(uint32_t));
}

}  // namespace bench
