// SPDX-License-Identifier: MIT
#pragma once
// Reads the machine reports named on the command line, on every core and
// within a memory budget: a thousand reports of a few megabytes each are a
// roll-up of an office.

#include "rollup/machine_report.h"
#include "rollup/office_rollup.h"

#include <chrono>
#include <string>
#include <vector>

namespace quorvale::rollup {

struct ReadReports {
    std::vector<MachineReport> reports; // in the order named
    std::vector<SkippedReport> skipped; // could not be read, or are not ours
};

// `latest` is the latest time a report may say it was made.
ReadReports readMachineReports(const std::vector<std::string>& files,
                               std::chrono::sys_seconds latest);

} // namespace quorvale::rollup
