// Window timers: one entry per (window, id). A due timer gives one WM_TIMER
// per check however late it is, and its next tick is a full period after that.
#include "platform/emu/window_table.h"

#include <algorithm>
#include <map>
#include <utility>

using namespace emu::internal;

namespace {

constexpr UINT kMinimumPeriod = 10;  // USER_TIMER_MINIMUM: shorter periods are raised to it

struct Timer {
    UINT period = 0;
    DWORD due = 0;
    TIMERPROC procedure = nullptr;
};
using TimerKey = std::pair<HWND, UINT_PTR>;
std::map<TimerKey, Timer> timers;

// Milliseconds from now until due; negative once due. Wraps like the tick count.
int32_t untilDue(const Timer& timer, DWORD now) { return static_cast<int32_t>(timer.due - now); }

const Timer* findTimer(HWND window, UINT_PTR id) {
    auto found = timers.find({window, id});
    return found == timers.end() ? nullptr : &found->second;
}

}  // namespace

namespace emu::internal {

bool takeDueTimer(HWND filter, MSG& msg, bool remove) {
    const DWORD now = emu::driver().tickCount();
    for (auto& [key, timer] : timers) {
        if (untilDue(timer, now) > 0 || !filterAdmits(filter, key.first)) continue;
        msg = MSG{};
        msg.hwnd = key.first;
        msg.message = WM_TIMER;
        msg.wParam = key.second;
        msg.lParam = reinterpret_cast<LPARAM>(timer.procedure);
        msg.time = now;
        if (remove) timer.due = now + timer.period;
        return true;
    }
    return false;
}

void forgetTimers(HWND window) {
    std::erase_if(timers, [window](const auto& entry) { return entry.first.first == window; });
}

void resetTimers() { timers.clear(); }

}  // namespace emu::internal

namespace emu {

bool timerRunning(HWND window, UINT_PTR id) { return findTimer(window, id) != nullptr; }

UINT timerPeriod(HWND window, UINT_PTR id) {
    const Timer* timer = findTimer(window, id);
    return timer ? timer->period : 0;
}

int nextTimerDueIn() {
    const DWORD now = driver().tickCount();
    int next = -1;
    for (const auto& entry : timers) {
        const int wait = std::max(0, static_cast<int>(untilDue(entry.second, now)));
        next = next < 0 ? wait : std::min(next, wait);
    }
    return next;
}

}  // namespace emu

// Setting a timer that exists replaces it: new period, counted from now.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (!isWindow(window)) return 0;
    const UINT period = std::max(elapse, kMinimumPeriod);
    timers[{window, id}] = Timer{period, emu::driver().tickCount() + period, proc};
    return id ? id : 1;
}

BOOL KillTimer(HWND window, UINT_PTR id) { return timers.erase({window, id}) ? TRUE : FALSE; }
