// SPDX-License-Identifier: MIT
#pragma once
// Windows speaks UTF-16; the rest of the program speaks UTF-8. These convert
// between the two for the Windows files of every layer.

#include <string>
#include <string_view>

namespace quorvale {

// Invalid input becomes U+FFFD rather than failing: a name with a bad byte
// must still be shown and looked up.
std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

} // namespace quorvale
