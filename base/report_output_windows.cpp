// SPDX-License-Identifier: MIT
// Windows files are written through the system's handles, never the C
// library's text mode, which would turn each LF into CR LF.

#include "base/os_error.h"
#include "base/report_output.h"
#include "base/translation.h"
#include "base/write_all.h"

#include <algorithm>
#include <windows.h>

namespace quorvale {

// Writes everything or reports why not; WriteFile may write less than asked.
bool writeAll(std::intptr_t handle, std::string_view contents) {
    const HANDLE file = reinterpret_cast<HANDLE>(handle);
    while (!contents.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size(), 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(file, contents.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        contents.remove_prefix(written);
    }
    return true;
}

Result<std::intptr_t> openInPlace(const std::filesystem::path& target) {
    const HANDLE file = ::CreateFileW(target.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return Failure{lastErrorText()};
    }
    return reinterpret_cast<std::intptr_t>(file);
}

void closeInPlace(std::intptr_t handle) {
    ::CloseHandle(reinterpret_cast<HANDLE>(handle));
}

std::intptr_t standardOutputHandle() {
    return reinterpret_cast<std::intptr_t>(::GetStdHandle(STD_OUTPUT_HANDLE));
}

} // namespace quorvale
