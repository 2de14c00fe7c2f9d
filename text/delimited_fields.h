// SPDX-License-Identifier: MIT
#pragma once
// The fields of a line of the program's plain-text tables (the licence
// database's alternatives, the recogniser's rule files): pieces between a
// separator, blanks around each piece ignored. One reading for every table,
// so that what a reviewer writes means the same in each.

#include <string_view>
#include <vector>

namespace quorvale {

// `text` without the blanks, tabs and carriage returns at either end.
std::string_view trimmedField(std::string_view text);

// The pieces of `text` between `separator`s, each trimmed; empty pieces kept
// ("a||b" gives a, "" and b), so that a count of fields is what was written.
std::vector<std::string_view> delimitedFields(std::string_view text, char separator);

} // namespace quorvale
