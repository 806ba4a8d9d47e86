// The floor under a keystroke at 1920 x 1080 on the headless driver (bench/strip_floor.h).
#include "bench_program.h"
#include "strip_floor.h"

namespace {

void BM_Floor(benchmark::State& state) {
    bench::startProgram();
    bench::resizeClient(1920, 1080);
    bench::fillAndCopyStrip(state);
}
BENCHMARK(BM_Floor);

}  // namespace
