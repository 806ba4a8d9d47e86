// The trainer on the headless driver, shared by the benchmarks: one program per process, started in a
// folder of its own so that its settings and record files touch nobody else's.
#pragma once

namespace bench {

// Starts the program as WinMain does, up to its message loop, in a time attack that never ends, so that
// right keys can be typed for as long as a benchmark runs. Later calls do nothing.
void startProgram();

// Gives the main window a client area of this size as a user's resize does (WM_SIZE, then the repaint
// that the class styles ask for), and handles everything that follows.
void resizeClient(int width, int height);

// WM_KEYDOWN, WM_CHAR and WM_KEYUP of the key that gives ch, with the paints each one causes.
void pressAndRelease(char ch);

// Empties the headless driver's call logs, which would otherwise grow with every drawn text.
void trimLogs();

}  // namespace bench
