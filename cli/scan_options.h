// SPDX-License-Identifier: MIT
#pragma once
// The command line of quorvale-scan.

#include "catalogue/declared_licence.h"
#include "cli/scan/report_formats.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorvale {

struct ScanOptions {
    std::optional<std::string> namesFile; // "-" for standard input
    std::vector<std::string> fontPaths;
    ReportFormat format = ReportFormat::Text;
    std::optional<std::string> outputFile;
    // Also end with status 1 when a font the database does not know is
    // declared this or less free: restricted, or unknown (and restricted).
    std::optional<LicenceVerdict> failOn;
};

// The options, or the exit status to end with at once: after --help or
// --version (0), or after a usage error, already explained on stderr (2).
std::variant<ScanOptions, int> parseScanOptions(int argc, char** argv);

} // namespace quorvale
