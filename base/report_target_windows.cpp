// SPDX-License-Identifier: MIT
#include "base/report_target.h"

namespace quorvale {

// Windows folders have no sticky bit: a link that only its maker may
// create (by default, an administrator) is followed.
Result<std::filesystem::path> reportTarget(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        const auto resolved = std::filesystem::weakly_canonical(path, error);
        if (!error) {
            return resolved;
        }
    }
    return path;
}

} // namespace quorvale
