// The signal handler only writes a byte to a pipe; the event loop reads it and does the
// rest, since almost nothing is safe inside a handler.
#include "platform/qt/session_end.h"

#include "platform/emu/emu.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace qtdriver {

namespace {

int wakePipe[2] = {-1, -1};

void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(wakePipe[1], &byte, 1);
    errno = saved;
}

// As Windows ends a session: the window is told the session ends (it saves the records),
// then the process ends, whatever dialog is open.
void endSession() {
    if (HWND window = emu::mainWindow()) SendMessageA(window, WM_ENDSESSION, TRUE, 0);
    ExitProcess(0);
}

}  // namespace

void endSessionOnSignals(QObject* parent) {
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        notifier->setEnabled(false);  // one ending: a second signal during the save changes nothing
        endSession();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

}  // namespace qtdriver
