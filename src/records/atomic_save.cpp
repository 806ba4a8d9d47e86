// Whole-file saves through a temporary file, under a lock shared by every trainer in the folder.
#include "records/atomic_save.h"

#include <cstring>

namespace {

constexpr char kTempSuffix[] = ".new";
constexpr char kLockSuffix[] = ".lock";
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

HANDLE takeSaveLock(const char* path) {
    char* target = resolveSavePath(path);
    char* lockPath = target ? pathWithSuffix(target, kLockSuffix) : nullptr;
    freeSavePath(target);
    if (!lockPath) return INVALID_HANDLE_VALUE;
    // The lock file stays: removing it would let a third trainer lock a new file while one waits on the old.
    HANDLE lock = CreateFileA(lockPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    freeSavePath(lockPath);
    if (lock == INVALID_HANDLE_VALUE) return lock;
    OVERLAPPED whole{};
    if (GetFileType(lock) != FILE_TYPE_DISK || !LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &whole)) {
        CloseHandle(lock);
        return INVALID_HANDLE_VALUE;
    }
    return lock;
}

void releaseSaveLock(HANDLE lock) {
    OVERLAPPED whole{};
    UnlockFileEx(lock, 0, 1, 0, &whole);
    CloseHandle(lock);
}

bool saveAtomically(const char* path, bool (*writeContent)(HANDLE file)) {
    char* target = resolveSavePath(path);
    char* tempPath = target ? pathWithSuffix(target, kTempSuffix) : nullptr;
    bool saved = false;
    if (tempPath) {
        // Left by a save that was cut short; removing a link removes the link, not its target.
        DeleteFileA(tempPath);
        HANDLE file = CreateFileA(tempPath, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            saved = writeContent(file);
            saved = CloseHandle(file) && saved;
            saved = saved && MoveFileExA(tempPath, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
            if (!saved) DeleteFileA(tempPath);
        }
    }
    freeSavePath(tempPath);
    freeSavePath(target);
    return saved;
}
