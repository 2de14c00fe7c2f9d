// SPDX-License-Identifier: MIT
#include "base/os_error.h"
#include "base/pending_file.h"
#include "base/report_output.h"
#include "base/report_target.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvale {
namespace {

// Writes everything or reports why not; write() may write less than asked.
bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Devices and pipes (-o /dev/stdout, a FIFO) cannot be replaced, only written to.
Result<void> writeInPlace(const std::string& path, const std::filesystem::path& target,
                          std::string_view contents) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        return Failure{path + ": cannot open it: " + lastErrorText()};
    }
    Result<void> result;
    if (!writeAll(fd, contents)) {
        result = Failure{path + ": cannot write the report: " + lastErrorText()};
    }
    ::close(fd);
    return result;
}

// A replaced report keeps its permissions; a new one gets those the user's
// umask gives new files.
mode_t modeFor(const std::filesystem::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        return info.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

Result<void> replaceFile(const std::string& path, const std::filesystem::path& target,
                         std::string_view contents) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const Result<std::unique_ptr<PendingFile>> pending = PendingFile::create(folder);
    if (!pending) {
        return Failure{path + ": cannot create a file in its folder: " + pending.error()};
    }
    PendingFile& file = **pending;
    ::fchmod(file.fd(), modeFor(target));
    if (!writeAll(file.fd(), contents) || ::fsync(file.fd()) != 0) {
        return Failure{path + ": cannot write the report: " + lastErrorText()};
    }
    if (const Result<void> placed = file.commitAs(target); !placed) {
        return Failure{path + ": cannot put the report in place: " + placed.error()};
    }
    return {};
}

} // namespace

Result<void> writeFileAtomically(const std::string& path, std::string_view contents) {
    const Result<std::filesystem::path> target = reportTarget(path);
    if (!target) {
        return Failure{path + ": " + target.error()};
    }
    struct stat info {};
    if (::stat(target->c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return Failure{path + ": is a folder, not a file"};
        }
        if (!S_ISREG(info.st_mode)) {
            return writeInPlace(path, *target, contents);
        }
    }
    return replaceFile(path, *target, contents);
}

Result<void> writeToStandardOutput(std::string_view contents) {
    if (!writeAll(STDOUT_FILENO, contents)) {
        return Failure{"standard output: cannot write the report: " + lastErrorText()};
    }
    return {};
}

} // namespace quorvale
