// SPDX-License-Identifier: MIT
// quorvale-scan: audits fonts against Quorvale's licence database from the
// command line, for font folders, name lists, scripts and CI jobs. The audit
// is a job of its own (audit/scan_job.h); this parses the command line, runs
// it, writes the report and the problems, and ends with its status.

#include "audit/scan_job.h"
#include "base/heap.h"
#include "base/standard_streams.h"
#include "base/translation.h"
#include "cli/problem_line.h"
#include "cli/progress_line.h"
#include "cli/rollup_command.h"
#include "cli/scan_options.h"
#include "platform/font_families.h"
#include "reports/scan_report.h"
#include "text/text_encoding.h"

#include <exception>
#include <iostream>

namespace {

using namespace quorvale;

// What the scan read is never written over: a document, a list of names, a
// font, the register.
std::vector<std::string> inputsOf(const ScanJobOptions& job) {
    std::vector<std::string> inputs = job.paths;
    inputs.insert(inputs.end(), job.documentPaths.begin(), job.documentPaths.end());
    inputs.insert(inputs.end(), job.fontPaths.begin(), job.fontPaths.end());
    for (const auto& file : {job.namesFile, job.licencesFile}) {
        if (file) {
            inputs.push_back(*file);
        }
    }
    return inputs;
}

ExitStatus scan(ScanOptions options) {
    ScanServices services = servicesOfThisComputer();
    services.progress = progressLineOf;
    const ScanOutcome outcome = runScanJob(options.job, services);
    for (const std::string& problem : outcome.problems) {
        reportProblem(problem);
    }
    if (!outcome.hasReport) {
        return outcome.status;
    }
    options.output.inputs = inputsOf(options.job);
    const ScanReport report = outcome.report();
    const TextLayout layout = textLayoutFor(options.output);
    const Result<void> written = writeReport(options.output, [&](const ReportWrite& write) {
        writeScanReport(report, options.output.format, layout, options.verbose, write);
    });
    if (!written) {
        reportProblem(written.error());
        return ExitStatus::Failure;
    }
    // Whoever ran it at a terminal still sees how it came out; a script's
    // error stream stays for errors.
    if (writesToFile(options.output) && standardErrorIsTerminal()) {
        std::cerr << withBreaksAndControlCharactersReplaced(
                         tr("quorvale-scan: report written to {0}. {1}", *options.output.file,
                            scanSummary(report)))
                  << '\n';
    }
    return outcome.status;
}

} // namespace

int main(int argc, char** argv) {
    keepOneHeapPerThread();
    occupyClosedStandardStreams();
    useByteStandardStreams();
    // Every message from here on speaks the user's language.
    setMessageLanguage(messageLanguageForTag(userLanguage()));
    // Failures come back as results; what still throws is the unforeseen
    // (memory running out), which ends the run with a message, not a crash.
    try {
        if (asksForRollUp(argc, argv)) {
            return static_cast<int>(runRollUp(argc - 1, argv + 1));
        }
        const Result<std::optional<ScanOptions>> parsed = parseScanOptions(argc, argv);
        if (!parsed) {
            reportProblem(parsed.error());
            std::cerr << tr(kSeeHelp) << '\n';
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
