// SPDX-License-Identifier: MIT
#include "base/os_error.h"
#include "cli/name_list_text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvale {
namespace {

// The bytes of the list, or a reason why they cannot be had. Read through
// the descriptor: a stream would take a closed standard input for an empty
// list.
Result<std::string> readWhole(int fd) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Failure{"cannot read it: " + lastErrorText()};
        }
        if (got == 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > kLargestNameList) {
            return Failure{kNameListTooLarge};
        }
    }
}

} // namespace

Result<std::string> readNameListText(const std::string& file) {
    if (file == "-") {
        return readWhole(STDIN_FILENO);
    }
    // A pipe is a fine list (a process substitution is one), so the open may wait.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Failure{"cannot open it: " + lastErrorText()};
    }
    struct stat info {};
    const bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    Result<std::string> text = folder ? Failure{kNameListIsAFolder} : readWhole(fd);
    ::close(fd);
    return text;
}

} // namespace quorvale
