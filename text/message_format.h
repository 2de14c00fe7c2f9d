// SPDX-License-Identifier: MIT
#pragma once
// Messages for people are whole sentences with numbered places ("{0} of {1}
// fonts"), never pieces glued in code, so that a translation can put the
// places where its own language needs them.

#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvale {

// `pattern` with each {N} replaced by the Nth of `values`; a place with no
// value, or a brace that starts no place, is kept as written.
std::string formatMessage(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace quorvale
