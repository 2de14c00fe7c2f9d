// SPDX-License-Identifier: MIT
// The session-wide lock is an exclusive flock on "<name>.lock", or on
// "<name>-session-<id>.lock" when the system names the logon session
// (XDG_SESSION_ID), so that a desktop and a remote session of one user each
// run their own copy. It lives in the first private directory of: the
// user's runtime directory, ~/.cache/quorvale, /tmp/quorvale-<uid>. The
// kernel drops the lock with the last descriptor, so a copy that crashes or
// is killed never leaves a stale lock behind.

#include "base/os_error.h"
#include "platform/single_instance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

const char* variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Nobody else may create, replace or remove files in the lock's directory.
Result<void> checkPrivate(int dirFd) {
    struct stat info {};
    if (::fstat(dirFd, &info) != 0) {
        return Failure{lastErrorText()};
    }
    if (info.st_uid != ::getuid()) {
        return Failure{"belongs to another user"};
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return Failure{"others may write to it"};
    }
    return {};
}

// An open descriptor of `path` when it is a private directory.
Result<int> openPrivateDirectory(const std::string& path) {
    FileDescriptor dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.get() < 0) {
        return Failure{path + " cannot be opened: " + lastErrorText()};
    }
    if (const Result<void> fit = checkPrivate(dir.get()); !fit) {
        return Failure{path + " " + fit.error()};
    }
    return dir.release();
}

struct LockPlace {
    std::string folder;
    std::string parentToMake; // made first when missing; empty when none
    bool ours = true;         // false for the runtime directory, which the system makes
};

std::vector<LockPlace> lockPlaces() {
    std::vector<LockPlace> places;
    if (const char* runtime = variable("XDG_RUNTIME_DIR")) {
        places.push_back({runtime, {}, false});
    }
    if (const char* home = variable("HOME"); home != nullptr && home[0] == '/') {
        const std::string cache = std::string(home) + "/.cache";
        places.push_back({cache + "/quorvale", cache, true});
    }
    places.push_back({"/tmp/quorvale-" + std::to_string(::getuid()), {}, true});
    return places;
}

std::string joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) {
        text += (text.empty() ? "" : "; ") + problem;
    }
    return text;
}

struct LockDirectory {
    int fd = -1;
    std::string path;
};

// The first fit place, opened, and its path; a failure says why each place
// is not. Folders of our own are made for this user alone; whether one that
// was there already is fit is checked like any other.
Result<LockDirectory> openLockDirectory() {
    std::vector<std::string> problems;
    for (const LockPlace& place : lockPlaces()) {
        if (place.ours) {
            if (!place.parentToMake.empty()) {
                ::mkdir(place.parentToMake.c_str(), 0700);
            }
            ::mkdir(place.folder.c_str(), 0700);
        }
        const Result<int> fd = openPrivateDirectory(place.folder);
        if (fd) {
            return LockDirectory{*fd, place.folder};
        }
        problems.push_back(fd.error());
    }
    return Failure{"no private folder for the lock: " + joined(problems)};
}

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// The logon session's id where it is a short run of letters, digits, '-'
// and '_'; anything else is not used in a file name.
std::string sessionId() {
    const char* id = variable("XDG_SESSION_ID");
    if (id == nullptr) {
        return {};
    }
    const std::string_view text(id);
    const bool plain =
        text.size() <= 64 &&
        text.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") == std::string_view::npos;
    return plain ? std::string(text) : std::string();
}

std::string lockFileName(std::string_view name) {
    const std::string session = sessionId();
    return std::string(name) + (session.empty() ? "" : "-session-" + session) + ".lock";
}

} // namespace

Result<InstanceLock> acquireSingleInstance(std::string_view name) {
    if (!isPlainFileName(name)) {
        return Failure{"the lock's name is not a plain file name"};
    }
    const Result<LockDirectory> place = openLockDirectory();
    if (!place) {
        return Failure{place.error()};
    }
    const FileDescriptor dir(place->fd);
    const std::string& folder = place->path;
    const std::string fileName = lockFileName(name);
    const std::string shownName = folder + "/" + fileName;
    // O_NOFOLLOW: never lock through a planted link. Nothing is written, so a
    // file that is not ours cannot be damaged either.
    FileDescriptor lock(::openat(dir.get(), fileName.c_str(),
                                 O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600));
    if (lock.get() < 0) {
        return Failure{shownName + " cannot be opened: " +
                       (errno == ELOOP ? std::string("it is a symbolic link") : lastErrorText())};
    }
    struct stat info {};
    if (::fstat(lock.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return Failure{shownName + " is not a plain file"};
    }
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return InstanceLock::AlreadyRunning;
        }
        return Failure{shownName + " cannot be locked: " + lastErrorText()};
    }
    // Held on purpose until the process ends.
    lock.release();
    return InstanceLock::Acquired;
}

} // namespace quorvale
