// SPDX-License-Identifier: MIT
#include "base/os_error.h"
#include "base/report_output.h"
#include "base/translation.h"
#include "base/write_all.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quorvale {

// Writes everything or reports why not; write() may write less than asked.
bool writeAll(std::intptr_t handle, std::string_view contents) {
    const int fd = static_cast<int>(handle);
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

Result<std::intptr_t> openInPlace(const std::filesystem::path& target) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        return Failure{lastErrorText()};
    }
    return std::intptr_t{fd};
}

void closeInPlace(std::intptr_t handle) {
    ::close(static_cast<int>(handle));
}

std::intptr_t standardOutputHandle() {
    return STDOUT_FILENO;
}

} // namespace quorvale
