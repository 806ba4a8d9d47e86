// Start-up to the window being mapped, the moment a window manager could first show it: each
// program is started in turn, RUNS times, and timed from the fork until the X server reports the
// mapping of a top-level window; the program is then killed. Turns alternate between the programs,
// so that the load of a shared machine falls on all alike.
//
// usage: map_probe RUNS NAME=COMMAND [NAME=COMMAND ...]   (COMMAND is split at blanks)
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "map_probe: %s\n", what);
    std::exit(1);
}

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Program {
    std::string name;
    std::vector<std::string> words;
    std::vector<double> times;
};

// Milliseconds from the fork to the first MapNotify of a child of the root window.
double timeOne(Display* display, const Program& program) {
    while (XPending(display)) {  // what an earlier run left
        XEvent stale;
        XNextEvent(display, &stale);
    }
    std::vector<char*> argv;
    for (const std::string& word : program.words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0) fail("fork failed");
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    double mapped = -1;
    while (mapped < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) mapped = nowMs() - start;
        }
        if (mapped >= 0) break;
        if (nowMs() - start > 10000) fail("no window mapped within 10 s");
        int status;
        if (waitpid(child, &status, WNOHANG) == child) fail("the program ended before it mapped a window");
        pollfd wait{ConnectionNumber(display), POLLIN, 0};
        poll(&wait, 1, 100);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XSync(display, False);
    return mapped;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) fail("usage: map_probe RUNS NAME=COMMAND [NAME=COMMAND ...]");
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        if (equals == std::string::npos) fail("a program is NAME=COMMAND");
        Program program{argument.substr(0, equals), {}, {}};
        std::istringstream words(argument.substr(equals + 1));
        for (std::string word; words >> word;) program.words.push_back(word);
        if (program.words.empty()) fail("an empty command");
        programs.push_back(program);
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) fail("no X display");
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    for (int run = 0; run < runs; ++run)
        for (size_t turn = 0; turn < programs.size(); ++turn) {
            Program& program = programs[(run + turn) % programs.size()];
            program.times.push_back(timeOne(display, program));
        }
    for (Program& program : programs) {
        std::sort(program.times.begin(), program.times.end());
        double sum = 0;
        for (double t : program.times) sum += t;
        std::printf("%-14s mapped after %7.1f ms (median), %7.1f ms (mean), %d runs\n", program.name.c_str(),
                    program.times[program.times.size() / 2], sum / program.times.size(), runs);
    }
    XCloseDisplay(display);
}
