#include "cli/scan/report_formats.h"

namespace quorvale {
namespace {

void appendSection(std::string& out, std::string_view heading,
                   const std::vector<std::string>& lines) {
    out.append(heading).append(" (").append(std::to_string(lines.size())).append("):\n");
    for (const std::string& line : lines) {
        out.append(line).append(1, '\n');
    }
}

} // namespace

std::string formatText(const AuditReport& report) {
    std::string out;
    appendSection(out, "Licence needed for commercial use", report.lists.licensed);
    out.append(1, '\n');
    appendSection(out, "Free for commercial use or status unknown", report.lists.free);
    out.append(1, '\n');
    const std::size_t unlisted = report.count(Place::Unlisted);
    out.append("Not in the licence database: ")
        .append(std::to_string(unlisted))
        .append(unlisted == 1 ? " font\n" : " fonts\n");
    return out;
}

std::string formatReport(const AuditReport& report, ReportFormat format) {
    switch (format) {
    case ReportFormat::Json:
        return formatJson(report);
    case ReportFormat::Csv:
        return formatCsv(report);
    case ReportFormat::Text:
        break;
    }
    return formatText(report);
}

} // namespace quorvale
