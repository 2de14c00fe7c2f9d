// SPDX-License-Identifier: MIT
#pragma once
// Reads the whole of a small file, or of standard input. One file per
// system behind this header.

#include "base/result.h"

#include <cstddef>
#include <string>

namespace quorvale {

// What the caller means to read, and what to say when the file is not that.
struct ExpectedFile {
    // Far more than this means the wrong file (or a device such as
    // /dev/zero), which must not exhaust memory.
    std::size_t largest;
    std::string tooLarge;  // the failure when it is larger
    std::string isAFolder; // the failure when it names a folder
};

// The whole of `file` ("-": standard input), or why it cannot be had.
Result<std::string> readWholeFile(const std::string& file, const ExpectedFile& expected);

} // namespace quorvale
