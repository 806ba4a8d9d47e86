// The files every finished run goes to at once, TAVI.KEY and TAVI.HIS.
#pragma once

// Writes the key figures and the history lines not yet on disk, under one wait for the
// records' save lock: at each finish, and again when the trainer or the session ends. A file
// that cannot be written keeps its part for the next time, and says so.
void saveRunFiles();
