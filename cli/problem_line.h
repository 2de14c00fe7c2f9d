// SPDX-License-Identifier: MIT
#pragma once
// A problem on standard error, one line, "quorvale-scan: " in front.

#include <string>

namespace quorvale {

void reportProblem(const std::string& problem);

} // namespace quorvale
