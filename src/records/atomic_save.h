// Saving a whole file so that no reader, crash or second trainer in the same folder
// ever finds half of it, and no link makes the save write somewhere else.
//
//   HANDLE lock = takeSaveLock(path);      // waits while another trainer saves
//   if (lock != INVALID_HANDLE_VALUE) {
//       ...read the file on disk again and merge...
//       saved = saveAtomically(path, writeContent);
//       releaseSaveLock(lock);
//   }
#pragma once

#include "platform/win32.h"

// The file path stands for: the path itself, or, when it is a link, the file the link
// points to (created empty when missing). A heap block (freeSavePath), or nullptr when
// memory runs out.
char* resolveSavePath(const char* path);
// path followed by suffix, in a heap block of its own (freeSavePath); nullptr without memory.
char* pathWithSuffix(const char* path, const char* suffix);
void freeSavePath(char* path);

// A damaged file is kept under a name of its own beside the file path stands for: its name and
// ".bad", or ".bad2" and on when that is taken. That name in a heap block (freeSavePath), or
// nullptr when it could not be moved, so that nothing may replace it.
char* setFileAside(const char* path);
// The same, for a caller that needs no name.
bool keepDamagedFile(const char* path);

// An exclusive lock on the first byte of the lock file beside the file path stands for (its name
// and ".lock"), waiting while another process holds it, at most a few seconds and with the
// window kept alive. INVALID_HANDLE_VALUE when it cannot be taken: the save then fails.
HANDLE takeSaveLock(const char* path);
void releaseSaveLock(HANDLE lock);

// Writes a whole new file in place of the file path stands for: writeContent fills a temporary
// file created new beside it under a name of this save's own (".<process>.<n>.new", never
// through a link), which then replaces the file in one step. False when any step fails,
// writeContent included, or when what is there is no regular file; the file on disk is then
// as it was.
bool saveAtomically(const char* path, bool (*writeContent)(HANDLE file));
