// SPDX-License-Identifier: MIT
#include "base/user_cache_folder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace quorvale {
namespace {

std::optional<std::filesystem::path> absoluteFolder(const char* value) {
    if (value == nullptr || *value != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

} // namespace

std::optional<std::filesystem::path> userCacheFolder() {
    if (const auto cache = absoluteFolder(std::getenv("XDG_CACHE_HOME"))) {
        return *cache / "quorvale";
    }
    std::optional<std::filesystem::path> home = absoluteFolder(std::getenv("HOME"));
    if (!home) {
        // A service started without $HOME still has an account.
        if (const passwd* account = getpwuid(geteuid()); account != nullptr) {
            home = absoluteFolder(account->pw_dir);
        }
    }
    if (!home) {
        return std::nullopt;
    }
    return *home / ".cache" / "quorvale";
}

} // namespace quorvale
