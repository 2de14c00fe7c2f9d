// SPDX-License-Identifier: MIT
#include "cli/name_list_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvale {
namespace {

// The bytes of the list, or a reason why they cannot be had. Read through
// the descriptor: a stream would take a closed standard input for an empty
// list.
std::optional<std::string> readWhole(int fd, std::string& problem) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            problem = "cannot read it: " + std::string(std::strerror(errno));
            return std::nullopt;
        }
        if (got == 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > kLargestNameList) {
            problem = kNameListTooLarge;
            return std::nullopt;
        }
    }
}

} // namespace

std::optional<std::string> readNameListText(const std::string& file, std::string& problem) {
    if (file == "-") {
        return readWhole(STDIN_FILENO, problem);
    }
    // A pipe is a fine list (a process substitution is one), so the open may wait.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = "cannot open it: " + std::string(std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        problem = "is a folder, not a list of font names";
    } else {
        text = readWhole(fd, problem);
    }
    ::close(fd);
    return text;
}

} // namespace quorvale
