// SPDX-License-Identifier: MIT
#pragma once
// Reads the machine reports named on the command line, on every core: a
// thousand reports of a few megabytes each are a roll-up of an office.

#include "rollup/machine_report.h"
#include "rollup/office_rollup.h"

#include <string>
#include <vector>

namespace quorvale::rollup {

struct ReadReports {
    std::vector<MachineReport> reports; // in the order named
    std::vector<SkippedReport> skipped; // could not be read, or are not ours
};

ReadReports readMachineReports(const std::vector<std::string>& files);

} // namespace quorvale::rollup
