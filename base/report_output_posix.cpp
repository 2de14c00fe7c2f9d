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

// Devices and pipes (-o /dev/stdout, a FIFO) cannot be replaced, only written to.
Result<void> writeInPlace(const std::string& path, const std::filesystem::path& target,
                          std::string_view contents) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        return Failure{inEnglish("{0}: cannot open it: {1}", path, lastErrorText())};
    }
    Result<void> result;
    if (!writeAll(fd, contents)) {
        result = Failure{inEnglish("{0}: cannot write the report: {1}", path, lastErrorText())};
    }
    ::close(fd);
    return result;
}

Result<void> writeToStandardOutput(std::string_view contents) {
    if (!writeAll(STDOUT_FILENO, contents)) {
        return Failure{inEnglish("standard output: cannot write the report: {0}", lastErrorText())};
    }
    return {};
}

} // namespace quorvale
