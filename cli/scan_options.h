#pragma once
// The command line of quorvale-scan.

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
};

// The options, or the exit status to end with at once: after --help or
// --version (0), or after a usage error, already explained on stderr (2).
std::variant<ScanOptions, int> parseScanOptions(int argc, char** argv);

} // namespace quorvale
