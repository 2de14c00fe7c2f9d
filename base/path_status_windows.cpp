// SPDX-License-Identifier: MIT
#include "base/os_error.h"
#include "base/path_status.h"
#include "base/translation.h"

#include <system_error>
#include <windows.h>

namespace quorvale {
namespace {

std::string openProblem(DWORD error) {
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        return inEnglish("no such file or folder (or a broken symbolic link)");
    }
    if (error == ERROR_CANT_RESOLVE_FILENAME) {
        return inEnglish("symbolic link loop");
    }
    return errorText(std::error_code(static_cast<int>(error), std::system_category()));
}

} // namespace

// Windows' file numbers are unique per volume; stat() has none to give.
Result<PathStatus> pathStatus(const std::filesystem::path& path) {
    // Backup semantics: folders can be opened too. No access asked: only
    // the file's information is read.
    const HANDLE file =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return Failure{openProblem(::GetLastError())};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    const DWORD type = ::GetFileType(file);
    ::CloseHandle(file);
    if (!known) {
        return Failure{openProblem(::GetLastError())};
    }
    const FileIdentity identity{info.dwVolumeSerialNumber,
                                (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) |
                                    info.nFileIndexLow};
    const PathStatus::Kind kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                                      ? PathStatus::Kind::Folder
                                  : type == FILE_TYPE_DISK ? PathStatus::Kind::File
                                                           : PathStatus::Kind::Other;
    const std::uint64_t size =
        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    const std::int64_t written = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
        info.ftLastWriteTime.dwLowDateTime);
    return PathStatus{kind, identity, size, written};
}

// The file's attributes and its access list both count: only an open for
// writing asks both.
bool userMayWrite(const std::filesystem::path& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::CloseHandle(file);
    return true;
}

std::vector<std::filesystem::path> systemOwnFolders() {
    return {};
}

} // namespace quorvale
