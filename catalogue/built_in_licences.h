// SPDX-License-Identifier: MIT
#pragma once
// The licence records embedded in the program at build time, from
// catalogue/licences.txt: UTF-8, one record per line, LF line ends.

#include <string_view>

namespace quorvale {

std::string_view embeddedLicenceText();

} // namespace quorvale
