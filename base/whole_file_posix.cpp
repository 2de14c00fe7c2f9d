// SPDX-License-Identifier: MIT
#include "base/os_error.h"
#include "base/translation.h"
#include "base/whole_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvale {
namespace {

// The bytes of the file, or a reason why they cannot be had. Read through
// the descriptor: a stream would take a closed standard input for an empty
// file.
Result<std::string> readWhole(int fd, const ExpectedFile& expected) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Failure{inEnglish("cannot read it: {0}", lastErrorText())};
        }
        if (got == 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > expected.largest) {
            return Failure{expected.tooLarge};
        }
    }
}

} // namespace

Result<std::string> readWholeFile(const std::string& file, const ExpectedFile& expected) {
    if (file == "-") {
        return readWhole(STDIN_FILENO, expected);
    }
    // A pipe is a fine file (a process substitution is one), so the open may wait.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Failure{inEnglish("cannot open it: {0}", lastErrorText())};
    }
    struct stat info {};
    const bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    Result<std::string> text = folder ? Failure{expected.isAFolder} : readWhole(fd, expected);
    ::close(fd);
    return text;
}

} // namespace quorvale
