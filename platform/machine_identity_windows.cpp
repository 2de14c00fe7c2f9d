// SPDX-License-Identifier: MIT
#include "base/wide_text_windows.h"
#include "platform/machine_identity.h"

#include <windows.h>

namespace quorvale {

std::string systemHostName() {
    wchar_t name[256] = {};
    DWORD size = 256;
    if (!GetComputerNameExW(ComputerNameDnsHostname, name, &size)) {
        return {};
    }
    return utf8FromWide(std::wstring_view(name, size));
}

std::string systemUserName() {
    wchar_t name[257] = {};
    DWORD size = 257;
    if (!GetUserNameW(name, &size) || size == 0) {
        return {};
    }
    return utf8FromWide(std::wstring_view(name, size - 1)); // size counts the terminator
}

} // namespace quorvale
