// SPDX-License-Identifier: MIT
// Windows has no unnamed files: the pending file always has a short hidden
// name, removed when the file is not committed.
#include "base/os_error.h"
#include "base/pending_file.h"
#include "base/write_all.h"

#include <random>
#include <string>
#include <windows.h>

namespace quorvale {
namespace {

// Short whatever the report's own name, as on every system.
constexpr const wchar_t* kTemporaryStem = L".quorvale-report-";

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

Result<std::unique_ptr<PendingFile>> PendingFile::create(const std::filesystem::path& folder) {
    std::unique_ptr<PendingFile> file(new PendingFile(folder));
    if (file->handle_ == -1) {
        return Failure{lastErrorText()}; // before the destructor's calls change the last error
    }
    return file;
}

PendingFile::PendingFile(const std::filesystem::path& folder) : folder_(folder) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path name = folder / (kTemporaryStem + std::to_wstring(random()));
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<std::intptr_t>(file);
            name_ = name;
            return;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) {
            return;
        }
    }
}

PendingFile::~PendingFile() {
    if (handle_ != -1) {
        ::CloseHandle(handleOf(handle_));
    }
    if (!name_.empty()) {
        ::DeleteFileW(name_.c_str());
    }
}

// A new file takes the folder's inherited permissions, as a file the user
// saved there would.
void PendingFile::keepPermissionsOf(const std::filesystem::path& /*target*/) {}

Result<void> PendingFile::write(std::string_view contents) {
    if (!writeAll(handle_, contents) || !::FlushFileBuffers(handleOf(handle_))) {
        return Failure{lastErrorText()};
    }
    return {};
}

Result<void> PendingFile::append(std::string_view contents) {
    if (!writeAll(handle_, contents)) {
        return Failure{lastErrorText()};
    }
    return {};
}

Result<void> PendingFile::commitAs(const std::filesystem::path& target) {
    ::CloseHandle(handleOf(handle_));
    handle_ = -1;
    if (!::MoveFileExW(name_.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return Failure{lastErrorText()}; // the destructor removes the name
    }
    name_.clear();
    return {};
}

} // namespace quorvale
