// The progress screen: the speed of every run of one drill, from the history file.
#pragma once

// The drill shown, an index into drillKinds.
extern int progressDrill;

// Reads the history and shows the first drill that has runs (A-Z when it has any).
void openProgress();
// Up and Down: the drill before or after the shown one among those with runs, round in a cycle.
void stepProgressDrill(bool up);
void drawProgress();
