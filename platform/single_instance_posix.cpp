// The session-wide lock is an exclusive flock on "<name>.lock" in the user's
// runtime directory. The kernel drops the lock with the last descriptor, so
// a copy that crashes or is killed never leaves a stale lock behind.

#include "platform/single_instance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quorvale {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Nobody else may create, replace or remove files in the lock's directory.
bool isPrivateDirectory(int dirFd) {
    struct stat info {};
    return ::fstat(dirFd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

int openPrivateDirectory(const std::string& path) {
    FileDescriptor dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.get() < 0 || !isPrivateDirectory(dir.get())) {
        return -1;
    }
    return dir.release();
}

// $XDG_RUNTIME_DIR when it is set and private; else a directory of our own
// under /tmp, made for this user alone. Returns an open descriptor or -1.
int openLockDirectory() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        if (const int fd = openPrivateDirectory(runtime); fd >= 0) {
            return fd;
        }
    }
    const std::string fallback = "/tmp/quorvale-" + std::to_string(::getuid());
    if (::mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) {
        return -1;
    }
    return openPrivateDirectory(fallback);
}

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

} // namespace

InstanceLock acquireSingleInstance(std::string_view name) {
    if (!isPlainFileName(name)) {
        return InstanceLock::Failed;
    }
    const FileDescriptor dir(openLockDirectory());
    if (dir.get() < 0) {
        return InstanceLock::Failed;
    }
    const std::string fileName = std::string(name) + ".lock";
    // O_NOFOLLOW: never lock through a planted link. Nothing is written, so a
    // file that is not ours cannot be damaged either.
    FileDescriptor lock(::openat(dir.get(), fileName.c_str(),
                                 O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600));
    struct stat info {};
    if (lock.get() < 0 || ::fstat(lock.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return InstanceLock::Failed;
    }
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? InstanceLock::AlreadyRunning : InstanceLock::Failed;
    }
    // Held on purpose until the process ends.
    lock.release();
    return InstanceLock::Acquired;
}

} // namespace quorvale
