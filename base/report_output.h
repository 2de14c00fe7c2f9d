// SPDX-License-Identifier: MIT
#pragma once
// Writes a finished report. A report written to a file appears there whole
// or not at all: it is written to a temporary file beside the target and
// renamed into place, so a failed run never leaves half a report behind.
// The replacing is shared; writing a device and standard output is done by
// one file per system.

#include "base/result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

// `path` is UTF-8. A device or pipe named as the file is written to
// directly: it cannot be replaced.
// It never replaces a file the user may not write, nor one of `inputs` (the
// files the report was made from, however they were named): a failure
// naming `path` instead.
Result<void> writeFileAtomically(const std::string& path, std::string_view contents,
                                 const std::vector<std::string>& inputs = {});
Result<void> writeToStandardOutput(std::string_view contents);

// Writes a device or pipe (-o /dev/stdout, a FIFO, NUL) as it is; `path` is
// how the user named `target`, for the messages.
Result<void> writeInPlace(const std::string& path, const std::filesystem::path& target,
                          std::string_view contents);

} // namespace quorvale
