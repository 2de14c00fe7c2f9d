// SPDX-License-Identifier: MIT
#include "base/path_status.h"
#include "base/translation.h"

#include <cerrno>
#include <sys/stat.h>
#include <system_error>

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
    const FileIdentity identity{info.st_dev, info.st_ino};
    if (S_ISDIR(info.st_mode)) {
        return PathStatus{PathStatus::Kind::Folder, identity};
    }
    return PathStatus{S_ISREG(info.st_mode) ? PathStatus::Kind::File : PathStatus::Kind::Other,
                      identity};
}

std::vector<std::filesystem::path> systemOwnFolders() {
    return {"/proc", "/sys", "/dev"};
}

} // namespace quorvale
