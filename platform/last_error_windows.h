// SPDX-License-Identifier: MIT
#pragma once
// Why the last Windows call failed, in the system's words, for the Windows
// files of the platform layer and of the layers above it that already link
// it (fontfiles/, cli/).

#include <string>

namespace quorvale {

// The text of GetLastError(): "Access denied". Call it before anything else
// that may change the thread's last error.
std::string lastErrorText();

} // namespace quorvale
