// SPDX-License-Identifier: MIT
#pragma once
// The version of the JSON report's shape, which the roll-up of many
// machines' reports reads: it merges reports up to this version and names
// and skips a newer one rather than misread it. Raise it when a field
// changes meaning or goes; a field added leaves it as it is.

namespace quorvale {

inline constexpr int kMachineReportSchema = 1;

} // namespace quorvale
