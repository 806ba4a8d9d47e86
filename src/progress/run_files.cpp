// Writing what a finished run adds to the key file and the history.
#include "progress/run_files.h"

#include "app/application.h"
#include "progress/history_file.h"
#include "progress/key_figures.h"
#include "records/atomic_save.h"

void saveRunFiles() {
    if (!keyFiguresUnsaved() && !historyUnsaved()) return;
    const HANDLE lock = takeSaveLock(app.recordPath);
    saveKeyFigures(lock);
    writeHistoryLines(lock);
    if (lock != INVALID_HANDLE_VALUE) releaseSaveLock(lock);
}
