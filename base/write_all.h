// SPDX-License-Identifier: MIT
#pragma once
// Writing a whole text to an open file: one write may write less than asked.

#include <cstdint>
#include <string_view>

namespace quorvale {

// False when a write failed; lastErrorText() says why. `handle` is a
// descriptor, or a Windows HANDLE.
bool writeAll(std::intptr_t handle, std::string_view contents);

} // namespace quorvale
