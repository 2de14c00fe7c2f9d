// SPDX-License-Identifier: MIT
#pragma once
// Reads the bytes of a list of font names. One file per system behind this
// header.

#include "base/result.h"

#include <cstddef>
#include <string>

namespace quorvale {

// A list of font names is a few kilobytes; far more means the wrong file
// (or a device such as /dev/zero) and must not exhaust memory.
inline constexpr std::size_t kLargestNameList = 64u << 20;
inline constexpr const char* kNameListTooLarge = "larger than 64 MiB; not a list of font names";
inline constexpr const char* kNameListIsAFolder = "is a folder, not a list of font names";

// The whole of `file` ("-": standard input), or why it cannot be had.
Result<std::string> readNameListText(const std::string& file);

} // namespace quorvale
