// SPDX-License-Identifier: MIT
#pragma once
// The command line of quorvale-scan.

#include "audit/scan_job.h"
#include "base/result.h"
#include "base/translation.h"
#include "reports/output_options.h"

#include <optional>

namespace quorvale {

struct ScanOptions {
    ScanJobOptions job;
    OutputOptions output;
    // The text report quotes in full what each font's files and packages
    // say, under its line.
    bool verbose = false;
};

// The options of a scan; nothing when --help or --version asked for their
// text alone, which has been written to standard output. A usage error is a
// failure, to be reported followed by kSeeHelp.
Result<std::optional<ScanOptions>> parseScanOptions(int argc, char** argv);

inline constexpr const char* kSeeHelp =
    N_("Run quorvale-scan --help for the options and examples.");

} // namespace quorvale
