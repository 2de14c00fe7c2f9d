// SPDX-License-Identifier: MIT
#include "cli/name_list_text.h"
#include "platform/wide_text_windows.h"

#include <system_error>
#include <windows.h>

namespace quorvale {
namespace {

std::string lastErrorText() {
    return std::system_category().message(static_cast<int>(::GetLastError()));
}

// Read through the system's handle: the C library's text mode would end
// the list at a Ctrl-Z byte.
std::optional<std::string> readWhole(HANDLE file, std::string& problem) {
    std::string text;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            // The writing end of a pipe was closed: the end of the list.
            if (::GetLastError() == ERROR_BROKEN_PIPE) {
                return text;
            }
            problem = "cannot read it: " + lastErrorText();
            return std::nullopt;
        }
        if (got == 0) {
            return text;
        }
        text.append(buffer, got);
        if (text.size() > kLargestNameList) {
            problem = kNameListTooLarge;
            return std::nullopt;
        }
    }
}

} // namespace

std::optional<std::string> readNameListText(const std::string& file, std::string& problem) {
    if (file == "-") {
        return readWhole(::GetStdHandle(STD_INPUT_HANDLE), problem);
    }
    // Backup semantics: a folder opens too, and is then reported as one.
    const HANDLE handle =
        ::CreateFileW(wideFromUtf8(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        problem = "cannot open it: " + lastErrorText();
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    std::optional<std::string> text;
    if (::GetFileInformationByHandle(handle, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        problem = "is a folder, not a list of font names";
    } else {
        text = readWhole(handle, problem);
    }
    ::CloseHandle(handle);
    return text;
}

} // namespace quorvale
