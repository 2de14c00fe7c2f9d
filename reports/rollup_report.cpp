// SPDX-License-Identifier: MIT
#include "reports/rollup_report.h"

namespace quorvale::rollup {

std::string formatRollUp(const OfficeRollUp& office, ReportFormat format, PageLanguage language) {
    switch (format) {
    case ReportFormat::Csv:
        return formatRollUpCsv(office);
    case ReportFormat::Html:
        return formatRollUpHtml(office, language);
    case ReportFormat::Json:
    case ReportFormat::Text: // not a format of the roll-up; --format does not offer it
        break;
    }
    return formatRollUpJson(office);
}

} // namespace quorvale::rollup
