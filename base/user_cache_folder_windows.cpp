// SPDX-License-Identifier: MIT
#include "base/user_cache_folder.h"

#include <string>
#include <windows.h>

namespace quorvale {

std::optional<std::filesystem::path> userCacheFolder() {
    const DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (length <= 1) {
        return std::nullopt;
    }
    std::wstring folder(length, L'\0');
    const DWORD written = ::GetEnvironmentVariableW(L"LOCALAPPDATA", folder.data(), length);
    if (written == 0 || written >= length) {
        return std::nullopt;
    }
    folder.resize(written);
    return std::filesystem::path(folder) / L"Quorvale";
}

} // namespace quorvale
