// The one driver under the layer.
#include "platform/emu/emu.h"

#include <cstdio>
#include <cstdlib>

namespace emu {
namespace {
Driver* current = nullptr;
}

void setDriver(Driver* driver) { current = driver; }

Driver& driver() {
    if (!current) {
        std::fputs("emu: no driver installed\n", stderr);
        std::abort();
    }
    return *current;
}

}  // namespace emu
