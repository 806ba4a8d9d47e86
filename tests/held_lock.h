// The records' save lock as another trainer holds it: a write lock on the first byte of the
// lock file beside the record file. An open-file-description lock excludes this process's own
// saves as well, so one test process plays both trainers.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

class HeldLock {
public:
    explicit HeldLock(const std::string& recordPath) : fd_(open((recordPath + ".lock").c_str(), O_RDWR | O_CREAT, 0644)) {
        struct flock range {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        range.l_len = 1;
        if (fd_ >= 0 && fcntl(fd_, F_OFD_SETLK, &range) != 0) release();
    }
    ~HeldLock() { release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool held() const { return fd_ >= 0; }
    void release() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};
