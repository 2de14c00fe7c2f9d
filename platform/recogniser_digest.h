// SPDX-License-Identifier: MIT
#pragma once
// One digest of the licence recogniser's rules and code (licensing/ and
// text/) and of the code that reads dpkg's database for it, made at build
// time: answers kept between runs are answers of one recogniser, and
// another must make them again.

#include <string_view>

namespace quorvale {

// 64 lower-case hexadecimal digits.
std::string_view recogniserDigest();

} // namespace quorvale
