// SPDX-License-Identifier: MIT
// quorvale-scan: audits fonts against Quorvale's licence database from the
// command line, for font folders, name lists, scripts and CI jobs.

#include "catalogue/licence_database.h"
#include "cli/exit_status.h"
#include "cli/scan/audit_report.h"
#include "cli/scan/report_formats.h"
#include "cli/scan/report_output.h"
#include "cli/scan_inputs.h"
#include "cli/scan_options.h"
#include "cli/standard_streams.h"

#include <exception>

namespace {

using namespace quorvale;

std::optional<ScanInput> readInput(const ScanOptions& options) {
    if (options.namesFile) {
        return readNameListInput(*options.namesFile, LicenceDatabase::builtIn());
    }
    if (!options.fontPaths.empty()) {
        return readFontFilesInput(options.fontPaths);
    }
    return readInstalledFontsInput();
}

std::string writeReport(const ScanOptions& options, const std::string& report) {
    if (options.outputFile && *options.outputFile != "-") {
        return writeFileAtomically(*options.outputFile, report);
    }
    return writeToStandardOutput(report);
}

ExitStatus run(const ScanOptions& options) {
    std::optional<ScanInput> input = readInput(options);
    if (!input) {
        return ExitStatus::UnreadableInput;
    }
    const AuditReport report = auditFonts(std::move(input->fonts), LicenceDatabase::builtIn());
    if (const std::string problem = writeReport(options, formatReport(report, options.format));
        !problem.empty()) {
        reportProblem(problem);
        return ExitStatus::UnreadableInput;
    }
    if (!report.lists.licensed.empty() ||
        (options.failOn && anyUnlistedAtMost(report, *options.failOn))) {
        return ExitStatus::LicenceNeeded;
    }
    if (!input->complete) {
        return ExitStatus::UnreadableInput; // what could not be read is named already
    }
    // An audit that audited nothing has not passed.
    if (report.fonts.empty()) {
        reportProblem(input->nothingFound);
        return ExitStatus::UnreadableInput;
    }
    return ExitStatus::NoLicenceNeeded;
}

} // namespace

int main(int argc, char** argv) {
    occupyClosedStandardStreams();
    useByteStandardStreams();
    const auto parsed = parseScanOptions(argc, argv);
    if (const int* status = std::get_if<int>(&parsed)) {
        return *status;
    }
    try {
        return static_cast<int>(run(std::get<ScanOptions>(parsed)));
    } catch (const std::exception& error) {
        reportProblem(error.what());
        return static_cast<int>(ExitStatus::UnreadableInput);
    }
}
