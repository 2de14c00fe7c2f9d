// SPDX-License-Identifier: MIT
#pragma once
// How many columns a text takes in a terminal: East Asian wide and
// full-width characters take two, combining marks and invisible characters
// none (Unicode's East Asian Width, as utf8proc gives it). Bytes that are
// not UTF-8 count one column each, as a terminal shows a replacement.

#include <cstddef>
#include <string_view>

namespace quorvale {

std::size_t displayWidth(std::string_view utf8);

} // namespace quorvale
