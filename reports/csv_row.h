// SPDX-License-Identifier: MIT
#pragma once
// The rows of the CSV reports: RFC 4180 quoting, CR LF line ends, and a
// leading single quote on a cell a spreadsheet would run as a formula.

#include <string>
#include <vector>

namespace quorvale {

void appendCsvRow(std::string& out, const std::vector<std::string>& fields);

// The values with "; " between, for a field that holds several.
std::string joinedValues(const std::vector<std::string>& values);

} // namespace quorvale
