// SPDX-License-Identifier: MIT
#include "base/os_error.h"

#include <system_error>
#include <windows.h>

namespace quorvale {

std::string lastErrorText() {
    return std::system_category().message(static_cast<int>(::GetLastError()));
}

} // namespace quorvale
