// SPDX-License-Identifier: MIT
#include "base/os_error.h"
#include "base/pending_file.h"
#include "base/write_all.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvale {
namespace {

// Short whatever the report's own name: a name built from the report's
// would pass the file system's 255-byte limit for long report names.
constexpr const char* kTemporaryStem = ".quorvale-report-";

constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};

// What the signal handler removes: only plain data, set before the name exists.
char gPendingName[PATH_MAX];
volatile std::sig_atomic_t gHasPendingName = 0;
std::array<struct sigaction, kEndingSignals.size()> gPreviousActions;

extern "C" void removePendingAndEnd(int signal) {
    if (gHasPendingName != 0) {
        ::unlink(gPendingName);
    }
    // End as the signal would have ended the program.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void setPendingName(const std::filesystem::path& name) {
    gHasPendingName = 0;
    std::strncpy(gPendingName, name.c_str(), sizeof gPendingName - 1);
    gHasPendingName = 1;
}

// Holds the ending signals back while a name comes into being and is
// recorded, so that the handler never misses a name that exists.
class SignalsHeldBack {
public:
    SignalsHeldBack() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kEndingSignals) {
            sigaddset(&held, signal);
        }
        ::sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeldBack() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

private:
    sigset_t previous_;
};

void installHandlers() {
    struct sigaction action {};
    action.sa_handler = removePendingAndEnd;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        ::sigaction(kEndingSignals[i], &action, &gPreviousActions[i]);
    }
}

void restoreHandlers() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        ::sigaction(kEndingSignals[i], &gPreviousActions[i], nullptr);
    }
}

std::string randomSuffix() {
    static std::mt19937 generator{std::random_device{}()};
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string suffix;
    for (int i = 0; i < 8; ++i) {
        suffix.push_back(kLetters[pick(generator)]);
    }
    return suffix;
}

// An unnamed file can be given a name only through /proc.
std::string procPathOf(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// A name in `folder` for the unnamed file `fd`, or an empty path (errno
// says why not).
std::filesystem::path nameUnnamedFile(int fd, const std::filesystem::path& folder) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path name = folder / (kTemporaryStem + randomSuffix());
        const SignalsHeldBack held;
        if (::linkat(AT_FDCWD, procPathOf(fd).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) ==
            0) {
            setPendingName(name);
            return name;
        }
        if (errno != EEXIST) {
            return {};
        }
    }
    return {};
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

} // namespace

Result<std::unique_ptr<PendingFile>> PendingFile::create(const std::filesystem::path& folder) {
    std::unique_ptr<PendingFile> file(new PendingFile(folder));
    if (file->handle_ < 0) {
        return Failure{lastErrorText()}; // before the destructor's calls change errno
    }
    return file;
}

PendingFile::PendingFile(const std::filesystem::path& folder) : folder_(folder) {
    installHandlers();
    if (::access("/proc/self/fd", X_OK) == 0) {
        handle_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (handle_ >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
            return;
        }
    }
    // No unnamed files here: a hidden name, removed by the handlers.
    std::string pattern = (folder / (std::string(kTemporaryStem) + "XXXXXX")).string();
    const SignalsHeldBack held;
    handle_ = ::mkstemp(pattern.data());
    if (handle_ >= 0) {
        name_ = pattern;
        setPendingName(name_);
    }
}

PendingFile::~PendingFile() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
    }
    if (!name_.empty()) {
        ::unlink(name_.c_str());
    }
    gHasPendingName = 0;
    restoreHandlers();
}

void PendingFile::keepPermissionsOf(const std::filesystem::path& target) {
    ::fchmod(static_cast<int>(handle_), modeFor(target));
}

Result<void> PendingFile::write(std::string_view contents) {
    if (!writeAll(handle_, contents) || ::fsync(static_cast<int>(handle_)) != 0) {
        return Failure{lastErrorText()};
    }
    return {};
}

Result<void> PendingFile::append(std::string_view contents) {
    if (!writeAll(handle_, contents)) {
        return Failure{lastErrorText()};
    }
    return {};
}

Result<void> PendingFile::commitAs(const std::filesystem::path& target) {
    if (name_.empty()) {
        name_ = nameUnnamedFile(static_cast<int>(handle_), folder_);
        if (name_.empty()) {
            return Failure{lastErrorText()};
        }
    }
    const int fd = static_cast<int>(handle_);
    handle_ = -1;
    if (::close(fd) != 0 || ::rename(name_.c_str(), target.c_str()) != 0) {
        return Failure{lastErrorText()}; // the destructor removes the name
    }
    name_.clear();
    return {};
}

} // namespace quorvale
