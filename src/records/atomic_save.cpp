// Whole-file saves through a temporary file, under a lock shared by every trainer in the folder.
#include "records/atomic_save.h"

#include <cstring>
#include <initializer_list>

namespace {

constexpr char kTempSuffix[] = ".new";
constexpr char kLockSuffix[] = ".lock";
// The byte the Windows program locks too, so that both programs meet on it.
constexpr DWORD kLockLength = 1;
// A save gives up after this long rather than hold the trainer up for good.
constexpr DWORD kLockWaitMs = 5000;
constexpr DWORD kLockPollMs = 25;
constexpr DWORD kTempAttempts = 100;
constexpr int kMaxDamagedCopies = 99;
// Windows names a final path "\\?\C:\dir\file" or "\\?\UNC\server\share\file".
constexpr char kLongPrefix[] = "\\\\?\\";
constexpr char kLongUncPrefix[] = "\\\\?\\UNC\\";

char* allocate(size_t size) { return static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, size)); }

// The plain form of a final path, which every call here takes, in place.
void dropLongPrefix(char* path) {
    const size_t prefix = sizeof kLongPrefix - 1;
    const size_t uncPrefix = sizeof kLongUncPrefix - 1;
    if (strncmp(path, kLongUncPrefix, uncPrefix) == 0) {
        path[0] = path[1] = '\\';
        memmove(path + 2, path + uncPrefix, strlen(path + uncPrefix) + 1);
    } else if (strncmp(path, kLongPrefix, prefix) == 0) {
        memmove(path, path + prefix, strlen(path + prefix) + 1);
    }
}

// The final path of the file path names, links followed; nullptr when it cannot be had.
char* finalPath(const char* path, DWORD disposition) {
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    char* target = nullptr;
    // Too small a buffer: Windows answers the size needed with the NUL, Wine 8 without it,
    // so one byte more than either answer fits both.
    DWORD size = GetFinalPathNameByHandleA(file, nullptr, 0, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS) + 1;
    if (size > 1) target = allocate(size);
    DWORD length = target ? GetFinalPathNameByHandleA(file, target, size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS) : 0;
    if (target && (length == 0 || length >= size)) {
        freeSavePath(target);
        target = nullptr;
    }
    CloseHandle(file);
    if (target) dropLongPrefix(target);
    return target;
}

// Whatever was there is replaced only when it is a regular file (or nothing): never a device,
// a FIFO or a folder that a link points to.
bool replaceable(const char* target) {
    HANDLE file = CreateFileA(target, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    const bool regular = GetFileType(file) == FILE_TYPE_DISK && !(GetFileAttributesA(target) & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(file);
    return regular;
}

// target.<process>.<attempt>.new: unique among the trainers of one machine, and CREATE_NEW
// passes over a name another machine's trainer has taken.
char* tempPathFor(const char* target, DWORD attempt) {
    char suffix[40];
    wsprintfA(suffix, ".%lu.%lu%s", GetCurrentProcessId(), attempt, kTempSuffix);
    return pathWithSuffix(target, suffix);
}

// While waiting the window still repaints, and a session end or a signal is still acted on
// (they come as sent messages); keys, commands and timers wait in the queue for after the save.
void stayAlive() {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kLockPollMs, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {  // it passes every filter: back for the message loop
            PostQuitMessage(int(msg.wParam));
            return;
        }
        DispatchMessageA(&msg);
    }
}

}  // namespace

char* pathWithSuffix(const char* path, const char* suffix) {
    const size_t length = strlen(path);
    const size_t suffixLength = strlen(suffix);
    char* joined = allocate(length + suffixLength + 1);
    if (!joined) return nullptr;
    memcpy(joined, path, length);
    memcpy(joined + length, suffix, suffixLength + 1);
    return joined;
}

void freeSavePath(char* path) {
    if (path) HeapFree(GetProcessHeap(), 0, path);
}

// Windows marks a link as a reparse point, Wine 8 does not: an existing file is always asked
// for its final path. Only a link is opened so as to make a missing target, which then has a
// name to give. A link that cannot be followed is replaced as a file would be: the records
// still get saved.
char* resolveSavePath(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    const bool link = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    if (char* target = finalPath(path, link ? OPEN_ALWAYS : OPEN_EXISTING)) return target;
    return pathWithSuffix(path, "");
}

// Polling rather than an overlapped LockFileEx and a wait on its event: the same few calls
// work in both builds, the lock file needs no overlapped handle, and a missed moment costs at
// most one poll.
char* setFileAside(const char* path) {
    char* target = resolveSavePath(path);
    char* aside = nullptr;
    bool moved = false;
    for (int number = 1; target && !moved && number <= kMaxDamagedCopies; ++number) {
        char suffix[16];
        wsprintfA(suffix, number == 1 ? ".bad" : ".bad%d", number);
        freeSavePath(aside);
        aside = pathWithSuffix(target, suffix);
        if (!aside) break;
        moved = MoveFileExA(target, aside, MOVEFILE_WRITE_THROUGH);
        DWORD error = GetLastError();
        if (!moved && error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) break;
    }
    freeSavePath(target);
    if (moved) return aside;
    freeSavePath(aside);
    return nullptr;
}

bool keepDamagedFile(const char* path) {
    char* aside = setFileAside(path);
    freeSavePath(aside);
    return aside != nullptr;
}

HANDLE takeSaveLock(const char* path) {
    char* target = resolveSavePath(path);
    char* lockPath = target ? pathWithSuffix(target, kLockSuffix) : nullptr;
    freeSavePath(target);
    if (!lockPath) return INVALID_HANDLE_VALUE;
    // The lock file stays: removing it would let a third trainer lock a new file while one waits on the old.
    // Open for writing where it can be, so that Wine takes a write lock and not a read lock.
    HANDLE lock = INVALID_HANDLE_VALUE;
    for (DWORD access : {DWORD(GENERIC_READ | GENERIC_WRITE), DWORD(GENERIC_READ)}) {
        lock = CreateFileA(lockPath, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (lock != INVALID_HANDLE_VALUE) break;
    }
    freeSavePath(lockPath);
    if (lock == INVALID_HANDLE_VALUE) return lock;
    if (GetFileType(lock) == FILE_TYPE_DISK) {
        const DWORD start = GetTickCount();
        for (;;) {
            OVERLAPPED range{};
            if (LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, kLockLength, 0, &range))
                return lock;
            if (GetLastError() != ERROR_LOCK_VIOLATION || GetTickCount() - start >= kLockWaitMs) break;
            stayAlive();
        }
    }
    CloseHandle(lock);
    return INVALID_HANDLE_VALUE;
}

void releaseSaveLock(HANDLE lock) {
    OVERLAPPED range{};
    UnlockFileEx(lock, 0, kLockLength, 0, &range);
    CloseHandle(lock);
}

bool saveAtomically(const char* path, bool (*writeContent)(HANDLE file)) {
    char* target = resolveSavePath(path);
    bool saved = false;
    if (target && replaceable(target)) {
        char* tempPath = nullptr;
        // A name no other writer uses; a taken one (a left-over, a link, a folder) is passed over
        // and left alone, as only what this save created is ever removed.
        HANDLE file = INVALID_HANDLE_VALUE;
        for (DWORD attempt = 0; attempt < kTempAttempts && file == INVALID_HANDLE_VALUE; ++attempt) {
            freeSavePath(tempPath);
            tempPath = tempPathFor(target, attempt);
            if (!tempPath) break;
            file = CreateFileA(tempPath, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_FLAG_SEQUENTIAL_SCAN,
                               nullptr);
            if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
                GetLastError() != ERROR_ALREADY_EXISTS)
                break;
        }
        if (file != INVALID_HANDLE_VALUE) {
            saved = writeContent(file);
            saved = CloseHandle(file) && saved;
            saved = saved && MoveFileExA(tempPath, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
            if (!saved) DeleteFileA(tempPath);
        }
        freeSavePath(tempPath);
    }
    freeSavePath(target);
    return saved;
}
