// SPDX-License-Identifier: MIT
#include "base/os_error.h"
#include "base/translation.h"
#include "base/whole_file.h"
#include "base/wide_text_windows.h"

#include <algorithm>
#include <cstdint>
#include <windows.h>

namespace quorvale {
namespace {

// Read through the system's handle: the C library's text mode would end
// the text at a Ctrl-Z byte. A file of known size is read in one call (each
// call is a trip to the system, and under wine to its server), and a read
// short of it is its end; a pipe or console is read in pieces until its end.
Result<std::string> readWhole(HANDLE file, const ExpectedFile& expected,
                              std::uint64_t knownSize = 0) {
    constexpr std::size_t kPiece = 65536;
    constexpr std::uint64_t kLargestCall = std::uint64_t{1} << 30;
    const bool sized =
        knownSize > 0 && knownSize < std::min<std::uint64_t>(expected.largest, kLargestCall);
    // One byte more: a file that grew meanwhile is not taken for whole.
    std::size_t piece = sized ? static_cast<std::size_t>(knownSize) + 1 : kPiece;
    std::string text;
    for (;;) {
        const std::size_t at = text.size();
        text.resize(at + piece);
        DWORD got = 0;
        if (!::ReadFile(file, text.data() + at, static_cast<DWORD>(piece), &got, nullptr)) {
            text.resize(at);
            // The writing end of a pipe was closed: the end of the text.
            if (::GetLastError() == ERROR_BROKEN_PIPE) {
                return text;
            }
            return Failure{inEnglish("cannot read it: {0}", lastErrorText())};
        }
        text.resize(at + got);
        if (text.size() > expected.largest) {
            return Failure{expected.tooLarge};
        }
        if (got == 0 || (sized && got < piece)) {
            return text;
        }
        piece = kPiece;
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
        return Failure{inEnglish("cannot open it: {0}", lastErrorText())};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(handle, &info);
    const bool folder = known && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const std::uint64_t size =
        known ? (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow : 0;
    Result<std::string> text =
        folder ? Failure{expected.isAFolder} : readWhole(handle, expected, size);
    ::CloseHandle(handle);
    return text;
}

} // namespace quorvale
