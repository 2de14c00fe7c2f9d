// SPDX-License-Identifier: MIT
// Windows files are written through the system's handles, never the C
// library's text mode, which would turn each LF into CR LF.

#include "base/os_error.h"
#include "base/report_output.h"
#include "base/report_target.h"
#include "base/wide_text_windows.h"

#include <filesystem>
#include <random>
#include <windows.h>

namespace quorvale {
namespace {

// Writes everything or reports why not; WriteFile may write less than asked.
bool writeAll(HANDLE file, std::string_view contents) {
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

HANDLE openExisting(const std::wstring& path, DWORD access, DWORD flags) {
    return ::CreateFileW(path.c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, flags, nullptr);
}

// Devices (-o NUL, CON, a named pipe) cannot be replaced, only written to.
Result<void> writeInPlace(const std::string& path, std::string_view contents) {
    const HANDLE file = openExisting(wideFromUtf8(path), GENERIC_WRITE, 0);
    if (file == INVALID_HANDLE_VALUE) {
        return Failure{path + ": cannot open it: " + lastErrorText()};
    }
    Result<void> result;
    if (!writeAll(file, contents)) {
        result = Failure{path + ": cannot write the report: " + lastErrorText()};
    }
    ::CloseHandle(file);
    return result;
}

// A new file of our own beside `target`, or INVALID_HANDLE_VALUE.
HANDLE createTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& made) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = folder / (L"." + target.filename().wstring() + L"." + std::to_wstring(random()));
        const HANDLE file = ::CreateFileW(made.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

Result<void> replaceFile(const std::string& path, std::string_view contents) {
    const Result<std::filesystem::path> resolved = reportTarget(wideFromUtf8(path));
    if (!resolved) {
        return Failure{path + ": " + resolved.error()};
    }
    const std::filesystem::path& target = *resolved;
    std::filesystem::path temporary;
    const HANDLE file = createTemporaryBeside(target, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        return Failure{path + ": cannot create a file in its folder: " + lastErrorText()};
    }
    Result<void> result;
    if (!writeAll(file, contents) || !::FlushFileBuffers(file)) {
        result = Failure{path + ": cannot write the report: " + lastErrorText()};
    }
    ::CloseHandle(file);
    if (result && !::MoveFileExW(temporary.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        result = Failure{path + ": cannot put the report in place: " + lastErrorText()};
    }
    if (!result) {
        ::DeleteFileW(temporary.c_str());
    }
    return result;
}

} // namespace

Result<void> writeFileAtomically(const std::string& path, std::string_view contents) {
    const HANDLE existing = openExisting(wideFromUtf8(path), 0, FILE_FLAG_BACKUP_SEMANTICS);
    if (existing != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION info{};
        const bool folder = ::GetFileInformationByHandle(existing, &info) &&
                            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool device = ::GetFileType(existing) != FILE_TYPE_DISK;
        ::CloseHandle(existing);
        if (folder) {
            return Failure{path + ": is a folder, not a file"};
        }
        if (device) {
            return writeInPlace(path, contents);
        }
    }
    return replaceFile(path, contents);
}

Result<void> writeToStandardOutput(std::string_view contents) {
    if (!writeAll(::GetStdHandle(STD_OUTPUT_HANDLE), contents)) {
        return Failure{"standard output: cannot write the report: " + lastErrorText()};
    }
    return {};
}

} // namespace quorvale
