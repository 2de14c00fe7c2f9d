// SPDX-License-Identifier: MIT
#pragma once
// Why the last system call failed, in the system's words. One file per
// system behind this header.

#include <string>

namespace quorvale {

// POSIX: the text of errno ("Permission denied"); Windows: the text of
// GetLastError() ("Access is denied."). Call it before anything else that
// may change the thread's last error.
std::string lastErrorText();

} // namespace quorvale
