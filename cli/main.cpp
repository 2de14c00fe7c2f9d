// SPDX-License-Identifier: MIT
// quorvale-scan: audits fonts against Quorvale's licence database from the
// command line, for font folders, name lists, scripts and CI jobs. The audit
// is a job of its own (audit/scan_job.h); this parses the command line, runs
// it, writes the report and the problems, and ends with its status.

#include "audit/scan_job.h"
#include "base/heap.h"
#include "base/standard_streams.h"
#include "cli/problem_line.h"
#include "cli/progress_line.h"
#include "cli/rollup_command.h"
#include "cli/scan_options.h"
#include "reports/scan_report.h"

#include <exception>
#include <iostream>

namespace {

using namespace quorvale;

ExitStatus scan(const ScanOptions& options) {
    ScanServices services = servicesOfThisComputer();
    services.progress = progressLineOf;
    const ScanOutcome outcome = runScanJob(options.job, services);
    for (const std::string& problem : outcome.problems) {
        reportProblem(problem);
    }
    if (!outcome.hasReport) {
        return outcome.status;
    }
    const std::string text =
        formatScanReport(outcome.report(), options.output.format, textLayoutFor(options.output));
    if (const Result<void> written = writeReport(options.output, text); !written) {
        reportProblem(written.error());
        return ExitStatus::Failure;
    }
    return outcome.status;
}

} // namespace

int main(int argc, char** argv) {
    shareOneHeapAmongThreads();
    occupyClosedStandardStreams();
    useByteStandardStreams();
    // Failures come back as results; what still throws is the unforeseen
    // (memory running out), which ends the run with a message, not a crash.
    try {
        if (asksForRollUp(argc, argv)) {
            return static_cast<int>(runRollUp(argc - 1, argv + 1));
        }
        const Result<std::optional<ScanOptions>> parsed = parseScanOptions(argc, argv);
        if (!parsed) {
            reportProblem(parsed.error());
            std::cerr << kSeeHelp << '\n';
            return static_cast<int>(ExitStatus::Failure);
        }
        if (!*parsed) {
            return static_cast<int>(ExitStatus::NoLicenceNeeded); // --help or --version answered
        }
        return static_cast<int>(scan(**parsed));
    } catch (const std::exception& error) {
        reportProblem(error.what());
        return static_cast<int>(ExitStatus::Failure);
    }
}
