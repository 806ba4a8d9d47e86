// Files over POSIX with the Win32 calling conventions: handles from a table
// (a closed handle is never mistaken for a later file), the Win32 error codes
// behind GetLastError, and the current directory.

#include "platform/win32.h"

#include "platform/emu/emu.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Win32 error codes, as GetLastError reports them.
constexpr DWORD kNoError = 0;
constexpr DWORD kFileNotFound = 2;
constexpr DWORD kPathNotFound = 3;
constexpr DWORD kTooManyOpenFiles = 4;
constexpr DWORD kAccessDenied = 5;
constexpr DWORD kInvalidHandle = 6;
constexpr DWORD kNotEnoughMemory = 8;
constexpr DWORD kNotSameDevice = 17;
constexpr DWORD kWriteFault = 29;
constexpr DWORD kReadFault = 30;
constexpr DWORD kFileExists = 80;
constexpr DWORD kInvalidParameter = 87;
constexpr DWORD kDiskFull = 112;
constexpr DWORD kNegativeSeek = 131;
constexpr DWORD kAlreadyExists = 183;

struct FileTable {
    DWORD lastError = kNoError;
    uintptr_t nextHandle = 0x100;  // far from NULL and INVALID_HANDLE_VALUE
    std::map<uintptr_t, int> descriptors;
    emu::FileCallCheck check = nullptr;  // a test driver's say over the calls of a save
};
FileTable files;

DWORD errorFromErrno(int error, DWORD fallback) {
    switch (error) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return kAccessDenied;
    case EEXIST: return kAlreadyExists;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case ENOMEM: return kNotEnoughMemory;
    case ENOSPC: return kDiskFull;
    case EXDEV: return kNotSameDevice;
    case EINVAL: return kInvalidParameter;
    default: return fallback;
    }
}

BOOL fail(DWORD error) {
    files.lastError = error;
    return FALSE;
}

bool refused(emu::FileCall call) { return files.check != nullptr && !files.check(call); }

int descriptorOf(HANDLE file) {
    const auto found = files.descriptors.find(reinterpret_cast<uintptr_t>(file));
    return found == files.descriptors.end() ? -1 : found->second;
}

// Makes a rename or deletion survive a crash: flush the directory entry.
void syncDirectoryOf(const char* path) {
    std::string directory = path;
    const size_t slash = directory.rfind('/');
    directory = slash == std::string::npos ? "." : slash == 0 ? "/" : directory.substr(0, slash);
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

HANDLE CreateFileA(LPCSTR fileName, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD, HANDLE) {
    if (fileName == nullptr) {
        fail(kInvalidParameter);
        return INVALID_HANDLE_VALUE;
    }
    // Non-blocking, so that a FIFO or a device answers at once instead of waiting for a peer;
    // a regular file is put back to blocking below.
    int flags = O_CLOEXEC | O_NONBLOCK;
    const bool reads = access & GENERIC_READ;
    const bool writes = access & GENERIC_WRITE;
    flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;

    if ((disposition == CREATE_NEW || disposition == CREATE_ALWAYS) && refused(emu::FileCall::Create)) {
        fail(kAccessDenied);
        return INVALID_HANDLE_VALUE;
    }
    int fd;
    DWORD errorOnSuccess = kNoError;
    switch (disposition) {
    case OPEN_EXISTING: fd = open(fileName, flags); break;
    // Windows never opens an existing name for CREATE_NEW, a link included.
    case CREATE_NEW: fd = open(fileName, flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666); break;
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
        // Windows reports whether the file was already there, even on success.
        fd = open(fileName, flags | (disposition == CREATE_ALWAYS ? O_TRUNC : 0));
        if (fd >= 0) {
            errorOnSuccess = kAlreadyExists;
        } else if (errno == ENOENT) {
            fd = open(fileName, flags | O_CREAT | O_EXCL, 0666);
            // A link to a missing file: the file is made where the link points, as Windows does.
            if (fd < 0 && errno == EEXIST) fd = open(fileName, flags | O_CREAT, 0666);
        }
        break;
    default: fail(kInvalidParameter); return INVALID_HANDLE_VALUE;
    }
    if (fd < 0) {
        // O_NOFOLLOW answers a link with ELOOP: for CREATE_NEW that name exists.
        const bool exists = errno == EEXIST || (errno == ELOOP && disposition == CREATE_NEW);
        fail(exists ? kFileExists : errorFromErrno(errno, kAccessDenied));
        return INVALID_HANDLE_VALUE;
    }
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {  // Windows opens no directory as a file
        close(fd);
        fail(kAccessDenied);
        return INVALID_HANDLE_VALUE;
    }
    if (S_ISREG(status.st_mode)) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const uintptr_t handle = files.nextHandle;
    files.nextHandle += 4;
    files.descriptors[handle] = fd;
    files.lastError = errorOnSuccess;
    return reinterpret_cast<HANDLE>(handle);
}

DWORD GetFileType(HANDLE file) {
    const int fd = descriptorOf(file);
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0) {
        fail(kInvalidHandle);
        return FILE_TYPE_UNKNOWN;
    }
    files.lastError = kNoError;
    if (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) return FILE_TYPE_DISK;
    if (S_ISCHR(status.st_mode)) return FILE_TYPE_CHAR;
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return FILE_TYPE_PIPE;
    return FILE_TYPE_UNKNOWN;
}

DWORD GetFileAttributesA(LPCSTR fileName) {
    struct stat status;
    if (fileName == nullptr || lstat(fileName, &status) != 0) {
        fail(fileName == nullptr ? kInvalidParameter : errorFromErrno(errno, kAccessDenied));
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = 0;
    // A symbolic link is a reparse point; the directory bit is that of what it points to.
    if (S_ISLNK(status.st_mode)) {
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        if (stat(fileName, &status) != 0) status.st_mode = 0;
    }
    if (S_ISDIR(status.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

// The path of the file itself, links resolved, as the kernel names the open descriptor.
DWORD GetFinalPathNameByHandleA(HANDLE file, LPSTR path, DWORD size, DWORD) {
    const int fd = descriptorOf(file);
    if (fd < 0) {
        fail(kInvalidHandle);
        return 0;
    }
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = readlink(link, target, sizeof target);
    if (length <= 0 || length == ssize_t(sizeof target)) {
        fail(kPathNotFound);
        return 0;
    }
    // Too small a buffer: the size needed, the NUL included.
    if (path == nullptr || DWORD(length) >= size) return DWORD(length) + 1;
    std::memcpy(path, target, size_t(length));
    path[length] = 0;
    files.lastError = kNoError;
    return DWORD(length);
}

namespace {

constexpr DWORD kLockViolation = 33;
constexpr DWORD kNotLocked = 158;

// The byte range of a Win32 lock as a POSIX one; false for a range past what off_t holds.
bool lockRange(LPOVERLAPPED overlapped, DWORD lengthLow, DWORD lengthHigh, struct flock& range) {
    const uint64_t offset = overlapped ? (uint64_t(overlapped->OffsetHigh) << 32) | overlapped->Offset : 0;
    const uint64_t length = (uint64_t(lengthHigh) << 32) | lengthLow;
    if (offset > uint64_t(INT64_MAX) || length > uint64_t(INT64_MAX) - offset) return false;
    range = {};
    range.l_whence = SEEK_SET;
    range.l_start = off_t(offset);
    range.l_len = off_t(length);
    return true;
}

}  // namespace

// Open-file-description locks on the range asked: they meet the POSIX record locks that Wine's
// LockFileEx takes and that NFS and SMB carry to the server, so the Linux and the Windows
// program exclude each other; and, as on Windows, two handles of one process exclude each other too.
BOOL LockFileEx(HANDLE file, DWORD flags, DWORD, DWORD lengthLow, DWORD lengthHigh, LPOVERLAPPED overlapped) {
    const int fd = descriptorOf(file);
    if (fd < 0) return fail(kInvalidHandle);
    struct flock range;
    if (!lockRange(overlapped, lengthLow, lengthHigh, range)) return fail(kInvalidParameter);
    if (range.l_len == 0) return TRUE;  // an empty range holds no byte (POSIX would read 0 as "to the end")
    const bool exclusive = flags & LOCKFILE_EXCLUSIVE_LOCK;
    const int command = flags & LOCKFILE_FAIL_IMMEDIATELY ? F_OFD_SETLK : F_OFD_SETLKW;
    range.l_type = exclusive ? F_WRLCK : F_RDLCK;
    for (;;) {
        if (fcntl(fd, command, &range) == 0) return TRUE;
        // A handle open only for reading cannot hold a write lock: a read lock, as Wine takes then.
        if (errno == EBADF && range.l_type == F_WRLCK) {
            range.l_type = F_RDLCK;
            continue;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EACCES) return fail(kLockViolation);
        return fail(errorFromErrno(errno, kAccessDenied));
    }
}

BOOL UnlockFileEx(HANDLE file, DWORD, DWORD lengthLow, DWORD lengthHigh, LPOVERLAPPED overlapped) {
    const int fd = descriptorOf(file);
    if (fd < 0) return fail(kInvalidHandle);
    struct flock range;
    if (!lockRange(overlapped, lengthLow, lengthHigh, range)) return fail(kInvalidParameter);
    if (range.l_len == 0) return fail(kNotLocked);
    range.l_type = F_UNLCK;
    if (fcntl(fd, F_OFD_SETLK, &range) != 0) return fail(errorFromErrno(errno, kAccessDenied));
    return TRUE;
}

// The file ends at the current position: cut there, or grown with zeros to it.
BOOL SetEndOfFile(HANDLE file) {
    const int fd = descriptorOf(file);
    if (fd < 0) return fail(kInvalidHandle);
    const off_t position = lseek(fd, 0, SEEK_CUR);
    if (position < 0 || ftruncate(fd, position) != 0) return fail(errorFromErrno(errno, kAccessDenied));
    return TRUE;
}

DWORD GetCurrentProcessId(void) { return DWORD(getpid()); }

namespace {

// Repeats a read or write step until all bytes are moved or the step moves
// none (end of file); -1 on an error, with errno set.
template <typename Step>
int64_t transfer(HANDLE file, DWORD size, Step step) {
    const int fd = descriptorOf(file);
    if (fd < 0) {
        errno = EBADF;
        return -1;
    }
    DWORD done = 0;
    while (done < size) {
        const ssize_t moved = step(fd, done, size - done);
        if (moved < 0 && errno == EINTR) continue;
        if (moved < 0) return -1;
        if (moved == 0) break;
        done += static_cast<DWORD>(moved);
    }
    return done;
}

BOOL transferResult(int64_t moved, LPDWORD count, DWORD fault) {
    if (count != nullptr) *count = moved < 0 ? 0 : static_cast<DWORD>(moved);
    if (moved >= 0) return TRUE;
    return fail(errno == EBADF ? kInvalidHandle : errorFromErrno(errno, fault));
}

}  // namespace

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED) {
    const int64_t moved = transfer(file, toRead, [buffer](int fd, DWORD offset, DWORD count) {
        return ::read(fd, static_cast<char*>(buffer) + offset, count);
    });
    return transferResult(moved, read, kReadFault);  // fewer bytes at the end of the file is no error
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED) {
    if (descriptorOf(file) >= 0 && refused(emu::FileCall::Write)) {
        if (written != nullptr) *written = 0;
        return fail(kDiskFull);
    }
    const int64_t moved = transfer(file, toWrite, [buffer](int fd, DWORD offset, DWORD count) {
        return ::write(fd, static_cast<const char*>(buffer) + offset, count);
    });
    if (moved >= 0 && moved < toWrite) {
        errno = ENOSPC;
        return transferResult(-1, written, kDiskFull);
    }
    return transferResult(moved, written, kWriteFault);
}

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method) {
    const int fd = descriptorOf(file);
    if (fd < 0) {
        fail(kInvalidHandle);
        return INVALID_SET_FILE_POINTER;
    }
    const int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : -1;
    if (whence < 0) {
        fail(kInvalidParameter);
        return INVALID_SET_FILE_POINTER;
    }
    // Without the high part the distance is a signed 32-bit value and the result must fit in 32 bits.
    const off_t offset = distanceHigh != nullptr
                             ? static_cast<off_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                                  static_cast<uint32_t>(distance))
                             : static_cast<off_t>(distance);
    const off_t base = whence == SEEK_SET ? 0 : lseek(fd, 0, whence);
    if (base < 0) {
        fail(errorFromErrno(errno, kInvalidParameter));
        return INVALID_SET_FILE_POINTER;
    }
    const off_t target = base + offset;
    if (target < 0) {
        fail(kNegativeSeek);
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh == nullptr && target > static_cast<off_t>(UINT32_MAX)) {
        fail(kInvalidParameter);
        return INVALID_SET_FILE_POINTER;
    }
    if (lseek(fd, target, SEEK_SET) < 0) {
        fail(errorFromErrno(errno, kInvalidParameter));
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh != nullptr) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(target) >> 32);
    // A position whose low part is 0xFFFFFFFF is told from a failure by this.
    files.lastError = kNoError;
    return static_cast<DWORD>(target);
}

BOOL FlushFileBuffers(HANDLE file) {
    const int fd = descriptorOf(file);
    if (fd < 0) return fail(kInvalidHandle);
    if (fsync(fd) != 0) return fail(errorFromErrno(errno, kWriteFault));
    return TRUE;
}

BOOL CloseHandle(HANDLE object) {
    const auto found = files.descriptors.find(reinterpret_cast<uintptr_t>(object));
    if (found == files.descriptors.end()) return fail(kInvalidHandle);
    // Only the close of a file being written belongs to a save.
    const bool refusedClose = (fcntl(found->second, F_GETFL) & O_ACCMODE) != O_RDONLY && refused(emu::FileCall::Close);
    const int result = close(found->second);
    files.descriptors.erase(found);
    if (refusedClose) return fail(kWriteFault);
    if (result != 0 && errno != EINTR) return fail(errorFromErrno(errno, kWriteFault));
    return TRUE;
}

BOOL MoveFileExA(LPCSTR existing, LPCSTR replacement, DWORD flags) {
    if (existing == nullptr || replacement == nullptr) return fail(kInvalidParameter);
    if (refused(emu::FileCall::Move)) return fail(kAccessDenied);
    if (flags & MOVEFILE_WRITE_THROUGH) {
        // The data must be on disk before the new name points at it.
        const int fd = open(existing, O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            fsync(fd);
            close(fd);
        }
    }
    int result;
    if (flags & MOVEFILE_REPLACE_EXISTING) {
        result = rename(existing, replacement);  // atomic: the old file or the new one, never neither
    } else {
        result = renameat2(AT_FDCWD, existing, AT_FDCWD, replacement, RENAME_NOREPLACE);
    }
    if (result != 0) return fail(errno == EEXIST ? kAlreadyExists : errorFromErrno(errno, kAccessDenied));
    if (flags & MOVEFILE_WRITE_THROUGH) syncDirectoryOf(replacement);
    return TRUE;
}

BOOL DeleteFileA(LPCSTR fileName) {
    if (fileName == nullptr) return fail(kInvalidParameter);
    if (unlink(fileName) != 0) return fail(errorFromErrno(errno, kAccessDenied));
    return TRUE;
}

DWORD GetLastError(void) { return files.lastError; }

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    char* directory = getcwd(nullptr, 0);
    if (directory == nullptr) {
        fail(errorFromErrno(errno, kPathNotFound));
        return 0;
    }
    const size_t length = std::strlen(directory);
    // Too small a buffer: the size needed, the NUL included, and the buffer left as it was.
    DWORD result = static_cast<DWORD>(length + 1);
    if (buffer != nullptr && length < size) {
        std::memcpy(buffer, directory, length + 1);
        result = static_cast<DWORD>(length);
    }
    std::free(directory);
    return result;
}

void emu::setFileCallCheck(FileCallCheck check) { files.check = check; }
