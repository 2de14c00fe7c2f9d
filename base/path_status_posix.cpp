// SPDX-License-Identifier: MIT
#include "base/path_status.h"
#include "base/translation.h"

#include <cerrno>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quorvale {
namespace {

std::string statProblem(int error) {
    if (error == ELOOP) {
        return inEnglish("symbolic link loop");
    }
    if (error == ENOENT) {
        return inEnglish("no such file or folder (or a broken symbolic link)");
    }
    return std::generic_category().message(error);
}

} // namespace

Result<PathStatus> pathStatus(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return Failure{statProblem(errno)};
    }
    const PathStatus::Kind kind = S_ISDIR(info.st_mode)   ? PathStatus::Kind::Folder
                                  : S_ISREG(info.st_mode) ? PathStatus::Kind::File
                                                          : PathStatus::Kind::Other;
    // Nanoseconds: a file rewritten within the second it was read changes too.
    const std::int64_t written =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return PathStatus{
        kind, {info.st_dev, info.st_ino}, static_cast<std::uint64_t>(info.st_size), written};
}

bool userMayWrite(const std::filesystem::path& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

std::vector<std::filesystem::path> systemOwnFolders() {
    return {"/proc", "/sys", "/dev"};
}

} // namespace quorvale
