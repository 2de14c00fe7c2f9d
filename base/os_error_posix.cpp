// SPDX-License-Identifier: MIT
#include "base/os_error.h"

#include <cerrno>
#include <system_error>

namespace quorvale {

// Through the error category rather than strerror(), which may share one
// buffer between threads: font files are read on several.
std::string lastErrorText() {
    return std::generic_category().message(errno);
}

} // namespace quorvale
