// Faults injected into the file calls of a save, for tests of saves cut short.
#include "platform/headless/headless_driver.h"

#include <cstdlib>

namespace headless {
namespace detail {

bool checkFileCall(FileCall call) {
    State& current = state();
    ++current.fileCalls[static_cast<size_t>(call)];
    if (current.faultCountdown == 0 || call != current.faultCall || --current.faultCountdown > 0) return true;
    // As a kill would: no handle closed, no file removed, no buffer flushed.
    if (current.fault == FileFault::Kill) std::_Exit(kKilledExitCode);
    return false;
}

}  // namespace detail

void injectFileFault(FileCall call, int n, FileFault fault) {
    detail::State& current = detail::state();
    current.faultCall = call;
    current.faultCountdown = n;
    current.fault = fault;
}

int fileCalls(FileCall call) { return detail::state().fileCalls[static_cast<size_t>(call)]; }

}  // namespace headless
