// SPDX-License-Identifier: MIT
#pragma once
// Writes a finished report. A report written to a file appears there whole
// or not at all: it is written to a temporary file beside the target and
// renamed into place, so a failed run never leaves half a report behind.

#include "base/result.h"

#include <string>
#include <string_view>

namespace quorvale {

// A device or pipe named as the file is written to directly: it cannot be
// replaced.
Result<void> writeFileAtomically(const std::string& path, std::string_view contents);
Result<void> writeToStandardOutput(std::string_view contents);

} // namespace quorvale
