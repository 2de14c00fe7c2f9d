// SPDX-License-Identifier: MIT
#include "base/os_error.h"
#include "base/read_only_file.h"
#include "base/translation.h"
#include "base/wide_text_windows.h"

#include <algorithm>
#include <windows.h>

namespace quorvale {
namespace {

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::int64_t modificationTime(HANDLE file) {
    FILETIME written{};
    if (!::GetFileTime(file, nullptr, nullptr, &written)) {
        return -1;
    }
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(written.dwHighDateTime) << 32) |
                                     written.dwLowDateTime);
}

} // namespace

Result<ReadOnlyFile> ReadOnlyFile::open(const std::string& path) {
    // Others may go on writing, renaming or deleting the file: a change is
    // noticed by unchangedSinceOpened(), not prevented.
    const HANDLE handle = ::CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return Failure{inEnglish("cannot open it: {0}", lastErrorText())};
    }
    ReadOnlyFile file;
    file.handle_ = reinterpret_cast<std::intptr_t>(handle);
    LARGE_INTEGER size{};
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        return Failure{inEnglish("not a regular file (it changed since its folder was read)")};
    }
    if (!::GetFileSizeEx(handle, &size)) {
        return Failure{inEnglish("cannot read it: {0}", lastErrorText())};
    }
    file.size_ = static_cast<std::uint64_t>(size.QuadPart);
    file.modified_ = modificationTime(handle);
    return file;
}

// open() here looks at nothing before it opens, so there is nothing to
// leave out.
Result<ReadOnlyFile> ReadOnlyFile::openListed(const std::string& path) {
    return open(path);
}

std::size_t ReadOnlyFile::readAt(std::uint64_t offset, void* buffer, std::size_t count) const {
    std::size_t done = 0;
    while (done < count) {
        const std::uint64_t at = offset + done;
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
        DWORD read = 0;
        if (!::ReadFile(handleOf(handle_), static_cast<char*>(buffer) + done, asked, &read,
                        &where) ||
            read == 0) {
            break;
        }
        done += read;
    }
    if (done < count && offset + count <= size_) {
        cameUpShort_ = true;
    }
    return done;
}

bool ReadOnlyFile::unchangedSinceOpened() const {
    LARGE_INTEGER size{};
    return !cameUpShort_ && ::GetFileSizeEx(handleOf(handle_), &size) &&
           static_cast<std::uint64_t>(size.QuadPart) == size_ &&
           modificationTime(handleOf(handle_)) == modified_;
}

void ReadOnlyFile::close() {
    if (handle_ != -1) {
        ::CloseHandle(handleOf(handle_));
        handle_ = -1;
    }
}

} // namespace quorvale
