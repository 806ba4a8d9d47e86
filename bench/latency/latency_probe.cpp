// Keystroke-to-pixel latency as a typist meets it: keys pressed with XTest into two windows in turn,
// the trainer and the Qt floor (keystroke_floor.cpp), and for each press the time until the X server
// reports (XDamage) drawing in the top half of the window, where the trainer's strip shows the next
// letter. Both windows get the same keys at the same pace, in alternating rounds, so that the load
// of a shared machine falls on both alike.
//
// usage: latency_probe TRAINER_WINDOW FLOOR_WINDOW WIDTH HEIGHT LESSON [ROUNDS [TRAINER_PID FLOOR_PID]]
//   The trainer must have LESSON as its first alphabet lesson (menu Alt+T, A, 1); each round
//   chooses it afresh and types 70 keys (or KEYS): 50 right ones and 20 wrong ones among them. With the
//   process ids, the CPU time each program spends on a key (all its threads, from the press to the
//   next key's press) is reported per key, the trainer's right and wrong keys apart; what a round's
//   start costs (raising, the lesson menu) is left out.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <dirent.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Keys per round: 70, or KEYS from the environment (two runs that differ only in it cancel the rounds'
// set-up out of a profile).
int keysPerRound = 70;
constexpr double kHoldMs = 20;       // a key stays down at least this long, as a typist's does
constexpr double kKeyPeriodMs = 50;  // 20 keys a second
constexpr double kQuietMs = 8;       // no more drawing for this long: the keystroke is over
constexpr double kTimeoutMs = 3000;  // no pixels for this long: the program is not answering

Display* display;
int damageEvent;
Window windows[2];  // of the floor and the trainer, in the order of damagedPixels

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "latency_probe: %s\n", what);
    std::exit(1);
}

struct Program {
    const char* name;
    Window window;
    bool trainer;
    std::vector<double> right, wrong;  // latencies in ms
    long pid = 0;
    double rightCpuMs = 0, wrongCpuMs = 0;  // from each press to the next key's press
    double rightPixels = 0, wrongPixels = 0;  // the area of the damage each key caused, summed
};

// The area of every damage rectangle the server reported, for the window of each program: what the
// programs put, summed.
double damagedPixels[2];

// The time all threads of a process have run, in ms (0 without a process id): the scheduler's own
// count in nanoseconds, fine enough to give each key its share, where utime and stime count ticks.
double cpuTimeMs(long pid) {
    if (pid <= 0) return 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (!folder) fail("no such process");
    double total = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream file(tasks + "/" + entry->d_name + "/schedstat");
        double runNs = 0;
        if (file >> runNs) total += runNs / 1e6;  // a thread that has just ended counts no more
    }
    closedir(folder);
    return total;
}

// Reads X events until deadline; true as soon as a damage of `program` reaches above `bandBottom`
// (the whole window when it is negative) and `stopOnDamage` is set.
bool readEvents(const Program& program, double deadline, bool stopOnDamage, int bandBottom,
                double* lastDamage = nullptr) {
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent + XDamageNotify) continue;
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            for (int i = 0; i < 2; ++i)
                if (damage.drawable == windows[i]) damagedPixels[i] += double(damage.area.width) * damage.area.height;
            if (damage.drawable != program.window) continue;
            if (lastDamage) *lastDamage = nowMs();
            if (stopOnDamage && (bandBottom < 0 || damage.area.y < bandBottom)) return true;
        }
        const double left = deadline - nowMs();
        if (left <= 0) return false;
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, static_cast<int>(left) + 1);
    }
}

// Until the window has drawn nothing for quietMs.
void waitQuiet(const Program& program, double quietMs) {
    double last = nowMs();
    const double giveUp = last + kTimeoutMs;
    while (nowMs() < giveUp) {
        const double before = last;
        readEvents(program, last + quietMs, false, -1, &last);
        if (last == before) return;
    }
    fail("the window keeps drawing");
}

void key(KeySym symbol, bool press) {
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (!code) fail("a key the keymap lacks");
    XTestFakeKeyEvent(display, code, press, CurrentTime);
    XFlush(display);
}

void tap(const Program& program, KeySym symbol, bool withAlt = false) {
    if (withAlt) key(XK_Alt_L, true);
    key(symbol, true);
    key(symbol, false);
    if (withAlt) key(XK_Alt_L, false);
    waitQuiet(program, 150);
}

KeySym letterKey(char letter) {
    const char name[2] = {letter, 0};
    const KeySym symbol = XStringToKeysym(name);
    if (symbol == NoSymbol) fail("the lesson holds a character that is not a letter");
    return symbol;
}

// Raised, given the keyboard, and for the trainer its lesson chosen again from the start.
void takeTurn(const Program& program) {
    XRaiseWindow(display, program.window);
    XSetInputFocus(display, program.window, RevertToParent, CurrentTime);
    XSync(display, False);
    waitQuiet(program, 200);
    if (!program.trainer) return;
    tap(program, XK_t, true);
    tap(program, XK_a);
    tap(program, XK_1);
    waitQuiet(program, 300);
}

void typeRound(Program& program, const std::string& lesson, int bandBottom) {
    size_t position = 0;
    for (int k = 0; k < keysPerRound; ++k) {
        const bool wrong = k % 7 == 2 || k % 7 == 5;
        const char expected = lesson[position];
        const KeySym symbol = letterKey(wrong ? (expected == 'j' ? 'f' : 'j') : expected);
        const double cpuBefore = cpuTimeMs(program.pid);
        const double pixelsBefore = damagedPixels[program.trainer];
        const double pressed = nowMs();
        key(symbol, true);
        if (!readEvents(program, pressed + kTimeoutMs, true, bandBottom)) fail("no pixels after a key press");
        (wrong ? program.wrong : program.right).push_back(nowMs() - pressed);
        readEvents(program, pressed + kHoldMs, false, -1);
        key(symbol, false);
        // The trainer draws on every release (the key face, and after a miss the strip); the floor never.
        if (program.trainer && !readEvents(program, nowMs() + kTimeoutMs, true, -1))
            fail("no pixels after a key release");
        waitQuiet(program, kQuietMs);
        readEvents(program, pressed + kKeyPeriodMs, false, -1);
        (wrong ? program.wrongCpuMs : program.rightCpuMs) += cpuTimeMs(program.pid) - cpuBefore;
        (wrong ? program.wrongPixels : program.rightPixels) += damagedPixels[program.trainer] - pixelsBefore;
        if (!wrong) ++position;
    }
}

struct Figures {
    double median, p99, worst;
};

Figures figures(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    const size_t rank = (n * 99 + 99) / 100;  // nearest rank: the smallest value at or above 99 % of them
    return {median, values[rank - 1], values.back()};
}

void report(const std::vector<double>& values, const char* program, const char* keys, int width, int height) {
    const Figures f = figures(values);
    std::printf("%4dx%-5d %-8s %-6s %5zu %9.2f %9.2f %9.2f\n", width, height, program, keys, values.size(), f.median,
                f.p99, f.worst);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) fail("usage: latency_probe TRAINER_WINDOW FLOOR_WINDOW WIDTH HEIGHT LESSON [ROUNDS]");
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    const std::string lesson = argv[5];
    const int rounds = argc > 6 ? std::atoi(argv[6]) : 10;
    if (const char* keys = std::getenv("KEYS")) keysPerRound = std::atoi(keys);
    if (keysPerRound <= 0) fail("KEYS is no count of keys");
    const int wrongKeys = 2 * (keysPerRound / 7) + (keysPerRound % 7 > 2) + (keysPerRound % 7 > 5);
    if (lesson.size() <= size_t(keysPerRound - wrongKeys)) fail("the lesson is shorter than a round");

    display = XOpenDisplay(nullptr);
    if (!display) fail("no X display");
    int eventBase, errorBase, major, minor;
    if (!XDamageQueryExtension(display, &damageEvent, &errorBase)) fail("the X server has no DAMAGE extension");
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) fail("the X server has no XTEST");

    Program programs[2] = {{"qt-floor", std::strtoul(argv[2], nullptr, 0), false, {}, {}},
                           {"tavi", std::strtoul(argv[1], nullptr, 0), true, {}, {}}};
    if (argc > 8) {
        programs[1].pid = std::atol(argv[7]);
        programs[0].pid = std::atol(argv[8]);
    }
    for (int i = 0; i < 2; ++i) windows[i] = programs[i].window;
    for (Program& program : programs) {
        XDamageCreate(display, program.window, XDamageReportRawRectangles);
        XMoveResizeWindow(display, program.window, 0, 0, width, height);
    }
    XSync(display, False);
    for (Program& program : programs) waitQuiet(program, 500);

    for (int round = 0; round < rounds; ++round)
        for (int turn = 0; turn < 2; ++turn) {
            Program& program = programs[(round + turn) % 2];
            takeTurn(program);
            typeRound(program, lesson, height / 2);
        }

    std::vector<double> floorAll = programs[0].right;
    floorAll.insert(floorAll.end(), programs[0].wrong.begin(), programs[0].wrong.end());
    report(floorAll, programs[0].name, "all", width, height);
    report(programs[1].right, programs[1].name, "right", width, height);
    report(programs[1].wrong, programs[1].name, "wrong", width, height);
    const double floorMedian = figures(floorAll).median;
    std::printf("%4dx%-5d median over the floor's: right %.2f, wrong %.2f\n", width, height,
                figures(programs[1].right).median / floorMedian, figures(programs[1].wrong).median / floorMedian);
    if (programs[0].pid > 0) {
        const Program& floor = programs[0];
        const Program& tavi = programs[1];
        const double floorPerKey = (floor.rightCpuMs + floor.wrongCpuMs) / double(floor.right.size() + floor.wrong.size());
        const double rightPerKey = tavi.rightCpuMs / double(tavi.right.size());
        const double wrongPerKey = tavi.wrongCpuMs / double(tavi.wrong.size());
        std::printf("%4dx%-5d CPU per key: qt-floor %.3f ms; tavi right %.3f ms (%.2f), wrong %.3f ms (%.2f)\n",
                    width, height, floorPerKey, rightPerKey, rightPerKey / floorPerKey, wrongPerKey,
                    wrongPerKey / floorPerKey);
    }
    const Program& floor = programs[0];
    const Program& tavi = programs[1];
    std::printf("%4dx%-5d pixels put per key: qt-floor %.0f; tavi right %.0f, wrong %.0f\n", width, height,
                (floor.rightPixels + floor.wrongPixels) / double(floor.right.size() + floor.wrong.size()),
                tavi.rightPixels / double(tavi.right.size()), tavi.wrongPixels / double(tavi.wrong.size()));
    XCloseDisplay(display);
}
