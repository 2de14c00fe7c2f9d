// SPDX-License-Identifier: MIT
#include "base/this_machine.h"
#include "base/wide_text_windows.h"

#include <windows.h>

namespace quorvale {

std::string thisMachineName() {
    wchar_t name[256] = {};
    DWORD size = 255;
    if (!GetComputerNameExW(ComputerNameDnsHostname, name, &size)) {
        return {};
    }
    return utf8FromWide(std::wstring_view(name, size));
}

std::string thisUserName() {
    wchar_t name[257] = {};
    DWORD size = 257;
    if (!GetUserNameW(name, &size) || size == 0) {
        return {};
    }
    return utf8FromWide(std::wstring_view(name, size - 1)); // size counts the NUL
}

std::chrono::year_month_day localToday() {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    return std::chrono::year_month_day{std::chrono::year{local.wYear},
                                       std::chrono::month{local.wMonth},
                                       std::chrono::day{local.wDay}};
}

} // namespace quorvale
