// SPDX-License-Identifier: MIT
#include "cli/scan/report_target.h"

namespace quorvale {

std::filesystem::path reportTarget(const std::filesystem::path& path) {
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
