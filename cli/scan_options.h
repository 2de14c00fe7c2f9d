// SPDX-License-Identifier: MIT
#pragma once
// The command line of quorvale-scan.

#include "base/result.h"
#include "base/translation.h"
#include "licensing/declared_licence.h"
#include "reports/font_report.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvale {

struct ScanOptions {
    std::optional<std::string> namesFile; // "-" for standard input
    std::vector<std::string> fontPaths;
    // Paths without an option: documents by content, fonts and folders
    // otherwise (cli/scan/document_inputs.h).
    std::vector<std::string> paths;
    std::vector<std::string> documentPaths; // --documents: files and folders of documents
    ReportFormat format = ReportFormat::Text;
    std::optional<std::string> outputFile;
    // Also end with status 1 when a font the database does not know is
    // declared this or less free: restricted, or unknown (and restricted).
    std::optional<LicenceVerdict> failOn;
    // Also end with status 1 when a document has an output problem (a font
    // not embedded in a file going to print, a subset where only the whole
    // font may be embedded): --fail-on output.
    bool failOnOutput = false;
    // The text report quotes in full what each font's files and packages
    // say, under its line.
    bool verbose = false;
    // Also read what the packages that installed the font files say of
    // their licences (Linux: dpkg's database and copyright files).
    bool packageLicences = true;
    // The firm's licence register (licences.toml, or .csv): reconcile every
    // font that needs a licence with the licences it owns.
    std::optional<std::string> licencesFile;
    // A licence ending within this many days is reported as expiring.
    int expiryWarningDays = 30;
};

// The options of a scan; nothing when --help or --version asked for their
// text alone, which has been written to standard output. A usage error is a
// failure, to be reported followed by kSeeHelp.
Result<std::optional<ScanOptions>> parseScanOptions(int argc, char** argv);

inline constexpr const char* kSeeHelp =
    N_("Run quorvale-scan --help for the options and examples.");

} // namespace quorvale
