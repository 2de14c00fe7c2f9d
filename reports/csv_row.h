// SPDX-License-Identifier: MIT
#pragma once
// The rows of the CSV reports (text/csv_field.h writes them), and the
// fields that hold several values.

#include "text/csv_field.h"

#include <string>
#include <vector>

namespace quorvale {

// The values with "; " between, for a field that holds several.
std::string joinedValues(const std::vector<std::string>& values);

} // namespace quorvale
