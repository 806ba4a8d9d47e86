// The per-key time limit and the time attack, and their time dialog.
#include "drill/time_limit.h"

#include "app/application.h"
#include "app/screen_mode.h"
#include "drill/commands.h"
#include "drill/drill_state.h"
#include "drill/finish.h"
#include "resources/resource_ids.h"

#include <cstdint>

namespace {

// Deadlines are compared across a wrap of the tick counter, which holds only for times below 2^31 ms;
// a longer limit would count as passed at once.
constexpr uint64_t kLargestTime = 0x7FFFFFFFu;

const char kNotANumber[] = "数字として認めることができそうに無い文字が混じっているおそれがあります";
const char kInvalidValue[] = "入力された値は無効です。0.1秒以下の指定は無視されます";

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Seconds with at most one decimal that counts; further decimals are dropped,
// not rounded. Returns the milliseconds, 0 for a value that is no time at all,
// or -1 for a text that is not a number.
int64_t parseSeconds(const char* text) {
    uint64_t tenths = 0;  // 64-bit: eight digits never wrap, and oversize is seen
    const char* p = text;
    for (; isDigit(*p); ++p) tenths = (tenths + static_cast<uint64_t>(*p - '0')) * 10;
    if (*p == '.' && isDigit(p[1])) {
        tenths += static_cast<uint64_t>(p[1] - '0');
        for (p += 2; isDigit(*p); ++p) {
        }
    }
    if (*p != '\0') return -1;
    const uint64_t ms = tenths * 100;
    return ms > kLargestTime ? 0 : static_cast<int64_t>(ms);
}

INT_PTR onTimeDialogInit(HWND dialog) {
    centreOnParent(dialog);
    SetWindowTextA(dialog, "タイマーの設定");
    SendDlgItemMessageA(dialog, IDC_INPUT, EM_LIMITTEXT, kTimeEditLimit, 0);
    return TRUE;
}

// A text that is not accepted keeps the dialog open with the text as typed.
void onTimeDialogOk(HWND dialog) {
    char text[kTimeEditLimit + 1];
    GetDlgItemTextA(dialog, IDC_INPUT, text, sizeof text);
    const int64_t ms = parseSeconds(text);
    if (ms < 0)
        MessageBoxA(dialog, kNotANumber, "タヴィ", MB_OK);
    else if (ms == 0)
        MessageBoxA(dialog, kInvalidValue, "タヴィ", MB_OK);
    else
        EndDialog(dialog, static_cast<INT_PTR>(ms));
}

INT_PTR onTimeDialogCommand(HWND dialog, WORD command) {
    switch (command) {
    case IDOK: onTimeDialogOk(dialog); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    default: break;
    }
    return TRUE;
}

// Dialog 104 with no tick reaching the drill while it is open: the timer is
// stopped and the state Off, the screen mode Drill so the shared dialog
// procedure serves the time half. Returns the time in ms, 0 when cancelled.
DWORD askTime(TimerState oldState) {
    if (oldState == Running) KillTimer(app.mainWindow, kDrillTimer);
    drill.timerState = Off;
    const INT_PTR result = DialogBoxParamA(app.instance, MAKEINTRESOURCEA(IDD_TIME), app.mainWindow,
                                           InputDialogProc, 0);
    return result == -1 ? 0 : static_cast<DWORD>(result);  // -1: the dialog could not be made
}

// The timer runs again with the state Running; while another screen is shown
// it stays stopped, and the return to the drill screen restarts it.
void resumeTimer(ScreenMode shown) {
    if (drill.timerState != Running || shown != Drill) return;
    drill.keyDeadline = GetTickCount() + drill.keyLimit;
    SetTimer(app.mainWindow, kDrillTimer, kTimerPeriod, nullptr);
}

}  // namespace

void setKeyLimit() {
    const TimerState oldState = drill.timerState;
    const ScreenMode shown = screen.mode;
    screen.mode = Drill;
    drill.keyLimit = askTime(oldState);
    drill.keyLimitOn = drill.keyLimit != 0;
    if (drill.keyLimitOn)
        drill.timerState = oldState != Off ? oldState : Armed;
    else if (drill.mode == TimeAttack)
        drill.timerState = oldState;  // the time attack still needs its ticks to count down and end
    resumeTimer(shown);
    screen.mode = shown;
    CheckMenuItem(GetMenu(app.mainWindow), IDM_KEY_LIMIT, drill.keyLimitOn ? MF_CHECKED : MF_UNCHECKED);
}

void startTimeAttack() {
    const TimerState oldState = drill.timerState;
    const ScreenMode shown = screen.mode;
    screen.mode = Drill;
    const DWORD total = askTime(oldState);
    if (total != 0) {
        drill.attackTotal = total;
        drill.target[0] = static_cast<char>(nextRandomLetter());  // a time attack never moves its position
        drill.timerState = Armed;
        drill.mode = TimeAttack;
    } else {
        drill.timerState = oldState;
        resumeTimer(shown);
    }
    screen.mode = shown;
}

INT_PTR timeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return onTimeDialogInit(dialog);
    case WM_COMMAND: return onTimeDialogCommand(dialog, LOWORD(wParam));
    default: return FALSE;
    }
}
