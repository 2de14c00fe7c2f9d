// SPDX-License-Identifier: MIT
#include "base/os_error.h"
#include "base/whole_file.h"
#include "base/wide_text_windows.h"

#include <windows.h>

namespace quorvale {
namespace {

// Read through the system's handle: the C library's text mode would end
// the text at a Ctrl-Z byte.
Result<std::string> readWhole(HANDLE file, const ExpectedFile& expected) {
    std::string text;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            // The writing end of a pipe was closed: the end of the text.
            if (::GetLastError() == ERROR_BROKEN_PIPE) {
                return text;
            }
            return Failure{"cannot read it: " + lastErrorText()};
        }
        if (got == 0) {
            return text;
        }
        text.append(buffer, got);
        if (text.size() > expected.largest) {
            return Failure{expected.tooLarge};
        }
    }
}

} // namespace

Result<std::string> readWholeFile(const std::string& file, const ExpectedFile& expected) {
    if (file == "-") {
        return readWhole(::GetStdHandle(STD_INPUT_HANDLE), expected);
    }
    // Backup semantics: a folder opens too, and is then reported as one.
    const HANDLE handle =
        ::CreateFileW(wideFromUtf8(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return Failure{"cannot open it: " + lastErrorText()};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool folder = ::GetFileInformationByHandle(handle, &info) &&
                        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    Result<std::string> text = folder ? Failure{expected.isAFolder} : readWhole(handle, expected);
    ::CloseHandle(handle);
    return text;
}

} // namespace quorvale
