// SPDX-License-Identifier: MIT
#include "base/os_error.h"
#include "platform/loaded_library.h"

#include <windows.h>

namespace quorvale {

Result<LoadedLibrary> LoadedLibrary::open(const std::filesystem::path& file) {
    // A bare name would be searched for in the program's folder, the
    // working folder and PATH.
    if (!file.is_absolute()) {
        return Failure{"not an absolute path"};
    }
    // The folder of the library itself, not the program's, for what it needs.
    HMODULE handle = LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (handle == nullptr) {
        return Failure{lastErrorText()};
    }
    return LoadedLibrary(reinterpret_cast<void*>(handle), file);
}

Result<void*> LoadedLibrary::function(const char* name) const {
    const FARPROC address = GetProcAddress(static_cast<HMODULE>(handle_), name);
    if (address == nullptr) {
        return Failure{lastErrorText()};
    }
    return reinterpret_cast<void*>(address);
}

Result<std::filesystem::path> runningProgramFile() {
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
        if (length == 0) {
            return Failure{lastErrorText()};
        }
        if (length < file.size()) {
            file.resize(length);
            return std::filesystem::path(file);
        }
        file.resize(file.size() * 2);
    }
}

} // namespace quorvale
