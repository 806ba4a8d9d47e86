// The end of a drill: time, speed, rank, hall-of-fame entry, result texts.
#include "drill/finish.h"

#include "app/application.h"
#include "app/screen_mode.h"
#include "app/settings.h"
#include "display/keyboard_view.h"
#include "display/layout.h"
#include "display/result_screen.h"
#include "drill/commands.h"
#include "drill/name_edit.h"
#include "drill/time_limit.h"
#include "progress/key_figures.h"
#include "progress/history_file.h"
#include "progress/run_files.h"
#include "records/record_file.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <cstring>

FinishState finish;

const char hallOfFameCaption[2][21] = {"歴代のアレとして認定", "歴代のソレとして認定"};

namespace {

// Counts as the unsigned 16-bit fields of the records hold them: a larger count is kept as the largest.
WORD keyCount() { return WORD(std::min<DWORD>(drill.keysTyped, 0xFFFF)); }
WORD missCount() { return WORD(std::min<DWORD>(drill.misses, 0xFFFF)); }

// Row place takes this run's times of B to Z; the rows below it move down with their entries.
void insertSplitRow(int place) {
    memmove(splitRows[place + 1], splitRows[place], (kTableSize - 1 - place) * sizeof splitRows[0]);
    DWORD* row = splitRows[place];
    memcpy(row, drill.splitTimes + 1, (kSplitCount - 1) * sizeof row[0]);
    row[kSplitCount - 1] = 0;
    if (rowPresent(place) && !app.graphAvailable) {
        EnableMenuItem(GetMenu(app.mainWindow), IDM_GRAPH, MF_ENABLED);
        app.graphAvailable = 1;
    }
}

void insertEntry(HallOfFameEntry* entries, int place, const char* name, DWORD elapsed) {
    memmove(&entries[place + 1], &entries[place], (kTableSize - 1 - place) * sizeof entries[0]);
    HallOfFameEntry& entry = entries[place];
    memset(&entry, 0, sizeof entry);
    for (int i = 0; i < kNameSize - 1 && name[i]; ++i) entry.name[i] = name[i];
    entry.keyCount = keyCount();
    entry.timeMs = elapsed;
    entry.missCount = missCount();  // the true count, whatever the miss switch says
    entry.checkValue = entryCheck(entry);
    if (drill.mode == AtoZ) insertSplitRow(place);
    app.recordsChanged = 1;
}

// Keys struck after the drill's last one were meant for the drill: dropped, so that the name dialog
// takes keys only from the moment it is shown. The quit message, which passes every filter, stays.
void dropQueuedKeys() {
    MSG typed;
    while (PeekMessageA(&typed, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        if (typed.message == WM_QUIT) {
            PostQuitMessage(int(typed.wParam));
            return;
        }
    }
}

// Asks for a name for the place and enters the run when one is given.
void offerPlace(HallOfFameEntry* entries, int place, DWORD elapsed) {
    playCue(settings.sounds[SoundNaming]);
    screen.mode = Naming;
    dropQueuedKeys();
    char name[kNameSize] = {};
    INT_PTR answer = DialogBoxParamA(app.instance, MAKEINTRESOURCEA(IDD_NAME), app.mainWindow, InputDialogProc,
                                     reinterpret_cast<LPARAM>(name));
    // -1 is a dialog that could not be shown: no entry then either.
    if (answer > 0 && name[0]) {
        insertEntry(entries, place, name, elapsed);
        saveRecords();  // at once: a crash, a kill or a lost display later costs nothing
    }
    HIMC context = ImmGetContext(app.mainWindow);
    ImmSetOpenStatus(context, FALSE);
    ImmReleaseContext(app.mainWindow, context);
}

void makeResultTexts(DWORD elapsed, uint64_t speed) {
    char* line = finish.resultLine;
    if (drill.skips) line += wsprintfA(line, "%lu文字中", drill.keysTyped + drill.skips);
    // Speeds in 32-bit parts: no one types four million keys a second.
    wsprintfA(line, "%lu文字 約%lu.%03lu秒 でした! (秒間 約%lu.%03luキー)", drill.keysTyped, DWORD(elapsed / 1000),
              DWORD(elapsed % 1000), DWORD(speed / 1000), DWORD(speed % 1000));
    if (drill.misses) {
        const uint64_t keys = drill.keysTyped;
        const DWORD accuracy = DWORD(keys * 10000 / (keys + drill.misses));
        wsprintfA(finish.missLine, "%lu文字間違えました(正答率%lu.%02lu%%)", drill.misses, accuracy / 100,
                  accuracy % 100);
    }
}

void showResultScreen() {
    screen.mode = Result;
    layout.targetFontBasis = LONG(layout.clientHeight);
    installScreenProc();
    drawResultScreen();
    InvalidateRect(app.mainWindow, nullptr, FALSE);
}

// A dialog edit box may cut a name inside a double-byte character.
void dropDanglingLeadByte(char* name) {
    for (int i = 0; name[i]; ++i) {
        if (!IsDBCSLeadByte(BYTE(name[i]))) continue;
        if (!name[i + 1]) {
            name[i] = 0;
            return;
        }
        ++i;
    }
}

INT_PTR nameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        centreOnParent(dialog);
        SetWindowTextA(dialog, hallOfFameCaption[drill.mode == AtoZ ? 0 : 1]);
        SendDlgItemMessageA(dialog, IDC_INPUT, EM_LIMITTEXT, kNameSize - 1, 0);
        ignoreHeldKeys(GetDlgItem(dialog, IDC_INPUT));
        finish.nameBuffer = reinterpret_cast<char*>(lParam);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            GetDlgItemTextA(dialog, IDC_INPUT, finish.nameBuffer, kNameSize);
            dropDanglingLeadByte(finish.nameBuffer);
            EndDialog(dialog, finish.nameBuffer[0] ? 1 : 0);  // an empty name is a cancel
            break;
        case IDCANCEL: EndDialog(dialog, 0); break;
        default: break;
        }
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

void finishDrill() {
    DWORD elapsed = DWORD(GetMessageTime()) - drill.startTime;
    screen.mode = Finished;
    recordKeyFigures();
    drawProgressBar();
    if (drill.timerState == Running) {
        KillTimer(app.mainWindow, kDrillTimer);
        drill.timerState = Armed;
    }
    if (drill.mode == AtoZ) {
        for (DWORD& split : drill.splitTimes) split -= drill.startTime;
        memcpy(finish.lastRun, drill.splitTimes, sizeof finish.lastRun);
        if (!app.graphAvailable) EnableMenuItem(GetMenu(app.mainWindow), IDM_GRAPH, MF_ENABLED);
    }
    uint64_t speed = runSpeed(drill.keysTyped, elapsed);
    finish.currentRank = &lookupRank(speed);
    HallOfFameEntry* entries = drill.mode == AtoZ ? hallOfFame.atoz : hallOfFame.other;
    // Ranked by the figures its entry would hold, as the hall of fame shows them.
    int place = findPlace(entries, runSpeed(keyCount(), elapsed), keyCount(), missCount());
    queueHistoryLine(elapsed, speed);  // with the finish's time, and written before the name dialog
    saveRunFiles();
    if (place != kNoPlace)
        offerPlace(entries, place, elapsed);
    else
        playCue(settings.sounds[SoundFinish]);
    if (!settings.countMisses) drill.misses = 0;  // the entry above and the history keep the true count
    makeResultTexts(elapsed, speed);
    showResultScreen();
    resetDrill();
}

// Either tie rule alone wins; they are not applied one after the other.
int findPlace(const HallOfFameEntry* entries, uint64_t speed, WORD keys, WORD misses) {
    for (int i = 0; i < kTableSize; ++i) {
        const HallOfFameEntry& entry = entries[i];
        uint64_t entrySpeed = runSpeed(entry.keyCount, entry.timeMs);
        if (entrySpeed < speed) return i;
        if (entrySpeed == speed && (entry.missCount > misses || entry.keyCount < keys)) return i;
        if (!entry.name[0]) return i;
    }
    return kNoPlace;
}

INT_PTR CALLBACK InputDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (screen.mode != Naming) return timeDialogProc(dialog, message, wParam, lParam);
    return nameDialogProc(dialog, message, wParam, lParam);
}

void centreOnParent(HWND dialog) {
    RECT own, parent;
    GetWindowRect(dialog, &own);
    GetWindowRect(GetParent(dialog), &parent);
    int x = parent.left + ((parent.right - parent.left) - (own.right - own.left)) / 2;
    int y = parent.top + ((parent.bottom - parent.top) - (own.bottom - own.top)) / 2;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
}
