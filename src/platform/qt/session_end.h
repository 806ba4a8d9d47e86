// SIGTERM, SIGHUP and SIGINT (a logout without a session manager, a closed terminal,
// Ctrl+C) end the program as the end of a Windows session does.
#pragma once

class QObject;

namespace qtdriver {

// From now on each of the three signals sends WM_ENDSESSION to the main window from the
// event loop, then ends the process with exit code 0.
void endSessionOnSignals(QObject* parent);

}  // namespace qtdriver
