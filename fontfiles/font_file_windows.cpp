// SPDX-License-Identifier: MIT
#include "fontfiles/font_file.h"
#include "platform/last_error_windows.h"
#include "platform/wide_text_windows.h"

#include <windows.h>

namespace quorvale {

FontFile::FontFile(const std::string& path) {
    const HANDLE file =
        ::CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        problem_ = "cannot open it: " + lastErrorText();
        return;
    }
    LARGE_INTEGER size{};
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        problem_ = "not a regular file (it changed since its folder was read)";
    } else if (!::GetFileSizeEx(file, &size)) {
        problem_ = "cannot read it: " + lastErrorText();
    } else if (size.QuadPart > 0) {
        const HANDLE mapping = ::CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        const void* view =
            mapping == nullptr ? nullptr : ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
        if (view == nullptr) {
            problem_ = "cannot read it: " + lastErrorText();
        } else {
            bytes_ = std::string_view(static_cast<const char*>(view),
                                      static_cast<std::size_t>(size.QuadPart));
        }
        if (mapping != nullptr) {
            ::CloseHandle(mapping); // the view keeps the mapping alive
        }
    }
    ::CloseHandle(file);
}

FontFile::~FontFile() {
    if (!bytes_.empty()) {
        ::UnmapViewOfFile(bytes_.data());
    }
}

} // namespace quorvale
