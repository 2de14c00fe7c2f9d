// SPDX-License-Identifier: MIT
#include "reports/scan_report.h"

#include "reports/font_report.h"

namespace quorvale {
namespace {

// The two parts of a report, a blank line between, as between the
// sections of each.
std::string joined(std::string fonts, const std::string& documents, std::string_view blankLine) {
    if (!fonts.empty() && !documents.empty()) {
        fonts.append(blankLine);
    }
    return fonts.append(documents);
}

} // namespace

void writeScanReport(const ScanReport& report, ReportFormat format, TextLayout layout, bool verbose,
                     const ReportWrite& write) {
    if (format == ReportFormat::Json) {
        writeJson(report.origin, report.fonts, report.documents, write);
        return;
    }
    write(formatScanReport(report, format, layout, verbose));
}

std::string formatScanReport(const ScanReport& report, ReportFormat format, TextLayout layout,
                             bool verbose) {
    switch (format) {
    case ReportFormat::Json:
        return formatJson(report.origin, report.fonts, report.documents);
    case ReportFormat::Csv:
        return joined(report.fonts ? formatCsv(*report.fonts) : std::string(),
                      report.documents ? formatDocumentsCsv(*report.documents) : std::string(),
                      "\r\n");
    case ReportFormat::Text:
    case ReportFormat::Html: // not a format of the scan; --format does not offer it
        break;
    }
    return joined(report.fonts ? formatText(*report.fonts, layout, verbose) : std::string(),
                  report.documents ? formatDocumentsText(*report.documents) : std::string(), "\n");
}

} // namespace quorvale
