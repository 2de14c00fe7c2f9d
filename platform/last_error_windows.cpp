// SPDX-License-Identifier: MIT
#include "platform/last_error_windows.h"

#include <system_error>
#include <windows.h>

namespace quorvale {

std::string lastErrorText() {
    return std::system_category().message(static_cast<int>(::GetLastError()));
}

} // namespace quorvale
