// Menu commands: drills, screens, switches, help and exit.
#include "drill/commands.h"

#include "app/application.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "display/keyboard_view.h"
#include "display/layout.h"
#include "display/version_screen.h"
#include "drill/drill_state.h"
#include "drill/romaji_drill.h"
#include "drill/time_limit.h"
#include "progress/progress_screen.h"
#include "progress/weak_key_drill.h"
#include "progress/weak_key_screen.h"
#include "records/graph_screen.h"
#include "records/hall_of_fame_screen.h"

#include <cstring>

const char kHelpFile[] = "TAVI.HLP";

namespace {

constexpr WORD kFirstCommand = IDM_ALPH1;
constexpr WORD kLastCommand = IDM_ROMA1 + kRomajiSteps - 1;
static_assert(IDM_WEAK_KEY_DRILL > IDM_PROGRESS && IDM_WEAK_KEYS > IDM_PROGRESS && IDM_KEY_LABELS > IDM_PROGRESS,
              "new commands come after the existing ones");
static_assert(IDM_ROMA1 == IDM_KEY_LABELS + 1 && IDM_ROMA6 == IDM_ROMA1 + kRomajiSteps - 1,
              "the romaji steps are one run of ids after the others");
constexpr int kLessonsPerMenu = 6;
constexpr int kLessonKeySize = 8;  // "ALPH6" or "KANA6" and a NUL, with room to spare
static_assert(IDM_KANA1 == IDM_ALPH1 + kLessonsPerMenu, "the two lesson menus are one run of ids");
static_assert(IDM_ATOZ == IDM_KANA1 + kLessonsPerMenu, "the drill commands follow the lessons");

// Shown in the system's browser when there is no TAVI.HLP beside the program.
const char kHelpDocument[] = "tavi-help.html";
static_assert(sizeof kHelpDocument >= sizeof kHelpFile, "the room after the program's path fits either name");
constexpr DWORD kLongestPath = 32768;  // a Windows path has at most 32767 characters
// ShellExecuteA's answers up to 32 are errors; these two mean the file is not there.
constexpr INT_PTR kShellLastError = 32;
constexpr INT_PTR kShellFileNotFound = 2;
constexpr INT_PTR kShellPathNotFound = 3;

bool isLesson(WORD id) { return id >= IDM_ALPH1 && id < IDM_KANA1 + kLessonsPerMenu; }
bool isRomajiLesson(WORD id) { return id >= IDM_ROMA1 && id < IDM_ROMA1 + kRomajiSteps; }

// Also where a lesson that cannot be had falls back to.
void setAtoZ() {
    setAlphabetTarget();
    drill.mode = AtoZ;
}

void tellUnset() { MessageBoxA(app.mainWindow, "ソレは設定されていません", "タヴィ", MB_OK); }

// Read afresh each time, as the other lessons are. A line whose entries are all left out says so.
void loadRomajiLesson(WORD id) {
    switch (readRomajiLesson(id - IDM_ROMA1)) {
    case RomajiLoaded:
        drill.mode = Romaji;
        drill.lesson = BYTE(kFirstRomajiLesson + id - IDM_ROMA1);
        break;
    case RomajiUnset:
        tellUnset();
        setAtoZ();
        break;
    case RomajiUnreadable:
        MessageBoxA(app.mainWindow, "ローマ字で打てる言葉がありません (よみはひらがなかカタカナで書きます)", "タヴィ",
                    MB_OK);
        setAtoZ();
        break;
    }
    restartDrill();
}

void chooseAtoZ() {
    setAtoZ();
    restartDrill();
}

void chooseTimeAttack() {
    startTimeAttack();
    restartDrill();
}

void chooseVersion() {
    drawVersionScreen();
    showScreen(Version);
}

void chooseGraph() {
    screen.graphSelection = lastRunComplete() ? kLastRunSeries : 0;
    drawGraph();
    showScreen(Graph);
}

void chooseProgress() {
    openProgress();
    drawProgress();
    showScreen(Progress);
}

void chooseRecords(ScreenMode mode) {
    drawHallOfFame(mode == RecordsOther ? 1 : 0);
    showScreen(mode);
}

// The program's own path, in a heap block with room for the help document's name behind it; nullptr
// when it is unknown. The program may sit in a folder of any length: ask until it fits.
char* programPath(DWORD& length) {
    const HANDLE heap = GetProcessHeap();
    for (DWORD size = MAX_PATH;; size *= 2) {
        char* path = static_cast<char*>(HeapAlloc(heap, 0, size + sizeof kHelpDocument));
        if (!path) return nullptr;
        length = GetModuleFileNameA(nullptr, path, size);
        if (length != 0 && length < size) return path;
        HeapFree(heap, 0, path);
        if (length == 0 || size >= kLongestPath) return nullptr;
    }
}

// The folder of the program followed by name (at most as long as the help document's), in a
// heap block; nullptr when the program's path is unknown.
char* besideProgram(const char* name) {
    DWORD length = 0;
    char* path = programPath(length);
    if (!path) return nullptr;
    DWORD folderEnd = 0;
    for (DWORD i = 0; i < length; ++i) {
        const BYTE byte = static_cast<BYTE>(path[i]);
        if (IsDBCSLeadByte(byte) && i + 1 < length) {
            ++i;  // a trail byte 0x5C is part of the character, not a separator
        } else if (byte == '\\' || byte == '/') {
            folderEnd = i + 1;
        }
    }
    std::memcpy(path + folderEnd, name, lstrlenA(name) + 1);
    return path;
}

bool fileExists(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// "ヘルプ <path> が見つかりません。" or "… を開けません。", put together at the path's length.
void tellHelpFailed(const char* path, bool missing) {
    const char before[] = "ヘルプ ";
    const char* after = missing ? " が見つかりません。" : " を開けません。";
    const int pathLength = lstrlenA(path), afterLength = lstrlenA(after);
    const HANDLE heap = GetProcessHeap();
    char* text = static_cast<char*>(HeapAlloc(heap, 0, sizeof before + pathLength + afterLength));
    if (!text) return;
    std::memcpy(text, before, sizeof before - 1);
    std::memcpy(text + sizeof before - 1, path, pathLength);
    std::memcpy(text + sizeof before - 1 + pathLength, after, afterLength + 1);
    MessageBoxA(app.mainWindow, text, "タヴィ", MB_OK | MB_ICONWARNING);
    HeapFree(heap, 0, text);
}

// WinHelpA answers TRUE without a viewer (Windows 10 and later ship a stub, Wine shows its
// own "not found" box), so it is asked only for a TAVI.HLP that is there; otherwise our own
// document goes to the browser, and a box tells when that fails too.
void openHelp() {
    const HANDLE heap = GetProcessHeap();
    if (char* helpFile = besideProgram(kHelpFile)) {
        const bool found = fileExists(helpFile);
        if (found) WinHelpA(app.mainWindow, helpFile, HELP_CONTENTS, 0);
        HeapFree(heap, 0, helpFile);
        if (found) return;
    }
    char* document = besideProgram(kHelpDocument);
    const char* path = document ? document : kHelpDocument;
    const INT_PTR result =
        reinterpret_cast<INT_PTR>(ShellExecuteA(app.mainWindow, "open", path, nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= kShellLastError) tellHelpFailed(path, result == kShellFileNotFound || result == kShellPathNotFound);
    if (document) HeapFree(heap, 0, document);
}

// The switch is its menu item's check state, so it goes to CheckMenuItem as it is.
void toggleSwitch(UINT& state, WORD id) {
    state ^= MF_CHECKED;
    CheckMenuItem(GetMenu(app.mainWindow), id, state);
}

void chooseWeakKeys() {
    openWeakKeys();
    drawWeakKeys();
    showScreen(WeakKeys);
}

// The legends are part of the keyboard in the back buffer, on the drill screen and on the weak-key
// map; another screen draws the drill screen's on the way back.
void toggleKeyLabels() {
    toggleSwitch(settings.keyLabels, IDM_KEY_LABELS);
    if (screen.mode == Drill)
        drawKeyboard();
    else if (screen.mode == WeakKeys)
        drawWeakKeys();
    else
        return;
    InvalidateRect(app.mainWindow, nullptr, FALSE);
}

}  // namespace

void runCommand(WORD id) {
    if (id < kFirstCommand || id > kLastCommand) return;
    if (isLesson(id)) {
        loadLesson(id);
        return;
    }
    if (isRomajiLesson(id)) {
        loadRomajiLesson(id);
        return;
    }
    switch (id) {
    case IDM_ATOZ: chooseAtoZ(); break;
    case IDM_TIME_ATTACK: chooseTimeAttack(); break;
    case IDM_EXIT: PostMessageA(app.mainWindow, WM_CLOSE, 0, 0); break;
    case IDM_HELP: openHelp(); break;
    case IDM_VERSION: chooseVersion(); break;
    case IDM_GRAPH: chooseGraph(); break;
    case IDM_RECORDS_ATOZ: chooseRecords(RecordsAtoZ); break;
    case IDM_RECORDS_OTHER: chooseRecords(RecordsOther); break;
    case IDM_KEY_LIMIT: setKeyLimit(); break;
    case IDM_SOUND: toggleSwitch(settings.soundOn, IDM_SOUND); break;
    case IDM_MISS_COUNT: toggleSwitch(settings.countMisses, IDM_MISS_COUNT); break;
    case IDM_PROGRESS: chooseProgress(); break;
    case IDM_KEY_LABELS: toggleKeyLabels(); break;
    case IDM_WEAK_KEY_DRILL: chooseWeakKeyDrill(); break;
    case IDM_WEAK_KEYS: chooseWeakKeys(); break;
    default: break;
    }
}

// Lesson texts are read afresh each time, from the file as it is now, so it may be edited meanwhile.
void loadLesson(WORD id) {
    char key[kLessonKeySize];
    if (id < IDM_KANA1)
        wsprintfA(key, "ALPH%d", id - IDM_ALPH1 + 1);
    else
        wsprintfA(key, "KANA%d", id - IDM_KANA1 + 1);
    if (SettingsFile(app.settingsPath).readString("Tavi", key, "", drill.target, kTargetSize) != 0) {
        drill.mode = Lesson;
        drill.lesson = BYTE(id - IDM_ALPH1);
    } else {
        tellUnset();
        setAtoZ();
    }
    restartDrill();
}

void restartDrill() {
    if (drill.timerState == Running) {
        KillTimer(app.mainWindow, kDrillTimer);
        drill.timerState = Armed;  // starts again with the first right key
    }
    resetDrill();
    updateCounter();
    drawProgressBar();
    drawTargetArea();
    if (screen.mode != Drill) returnToDrill();
    InvalidateRect(app.mainWindow, nullptr, FALSE);
}

// A running drill is only suspended: its state stays Running, so the way back
// restarts the timer with a fresh per-key deadline.
void showScreen(ScreenMode mode) {
    if (drill.timerState == Running) KillTimer(app.mainWindow, kDrillTimer);
    if (screen.mode == Drill) layout.targetFontBasis = static_cast<LONG>(layout.clientHeight);
    if (mode != screen.mode) {
        screen.mode = mode;
        installScreenProc();
    }
    InvalidateRect(app.mainWindow, nullptr, FALSE);
}
