// SPDX-License-Identifier: MIT
#include "base/os_error.h"
#include "base/read_only_file.h"
#include "base/translation.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvale {
namespace {

std::int64_t modificationTime(const struct stat& info) {
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

// O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer,
// should a file be swapped for one after it was looked at.
constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

std::string notRegularProblem(mode_t mode) {
    return S_ISDIR(mode) ? inEnglish("it is a folder")
                         : inEnglish("not a regular file (a FIFO or a device)");
}

} // namespace

// What is not a regular file is refused before it is opened: opening a
// device can act on it (a tape rewinds).
Result<ReadOnlyFile> ReadOnlyFile::open(const std::string& path) {
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
        return Failure{notRegularProblem(named.st_mode)};
    }
    return fromDescriptor(::open(path.c_str(), kOpenFlags), true);
}

// O_NOFOLLOW: only what the listing found there is opened unlooked-at. A
// link (a listing follows them) fails with ELOOP (EMLINK on FreeBSD) and is
// looked at first.
Result<ReadOnlyFile> ReadOnlyFile::openListed(const std::string& path) {
    const int fd = ::open(path.c_str(), kOpenFlags | O_NOFOLLOW);
    if (fd < 0 && (errno == ELOOP || errno == EMLINK)) {
        return open(path);
    }
    return fromDescriptor(fd, false);
}

Result<ReadOnlyFile> ReadOnlyFile::fromDescriptor(std::intptr_t descriptor, bool lookedAtFirst) {
    const int fd = static_cast<int>(descriptor);
    if (fd < 0) {
        return Failure{inEnglish("cannot open it: {0}", lastErrorText())};
    }
    ReadOnlyFile file;
    file.handle_ = fd;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return Failure{inEnglish("cannot read it: {0}", lastErrorText())};
    }
    if (!S_ISREG(info.st_mode)) {
        return Failure{lookedAtFirst
                           ? inEnglish("not a regular file (it changed since its folder was read)")
                           : notRegularProblem(info.st_mode)};
    }
    file.size_ = static_cast<std::uint64_t>(info.st_size);
    file.modified_ = modificationTime(info);
    return file;
}

std::size_t ReadOnlyFile::readAt(std::uint64_t offset, void* buffer, std::size_t count) const {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t read = ::pread(static_cast<int>(handle_), static_cast<char*>(buffer) + done,
                                     count - done, static_cast<off_t>(offset + done));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            break;
        }
        done += static_cast<std::size_t>(read);
    }
    if (done < count && offset + count <= size_) {
        cameUpShort_ = true;
    }
    return done;
}

bool ReadOnlyFile::unchangedSinceOpened() const {
    struct stat info {};
    return !cameUpShort_ && ::fstat(static_cast<int>(handle_), &info) == 0 &&
           static_cast<std::uint64_t>(info.st_size) == size_ && modificationTime(info) == modified_;
}

void ReadOnlyFile::close() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
        handle_ = -1;
    }
}

} // namespace quorvale
