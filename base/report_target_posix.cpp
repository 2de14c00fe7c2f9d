// SPDX-License-Identifier: MIT
#include "base/report_target.h"
#include "base/translation.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quorvale {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

// The kernel's protected_symlinks rule for one link in `folder`.
bool mayFollow(const struct stat& link, const std::filesystem::path& folder) {
    struct stat owner {};
    if (::stat(folder.c_str(), &owner) != 0) {
        return false;
    }
    const bool shared = (owner.st_mode & S_ISVTX) != 0 && (owner.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == owner.st_uid;
}

} // namespace

Result<std::filesystem::path> reportTarget(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int links = 0; links < kMostLinks; ++links) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        const std::filesystem::path folder =
            current.has_parent_path() ? current.parent_path() : std::filesystem::path(".");
        if (!mayFollow(info, folder)) {
            return Failure{
                inEnglish("is a link another user made in a folder open to all ({0}); it is "
                          "not followed",
                          folder.string())};
        }
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error) {
            return current;
        }
        current = target.is_absolute() ? target : folder / target;
    }
    return Failure{inEnglish("too many levels of symbolic links")};
}

} // namespace quorvale
