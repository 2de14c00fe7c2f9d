// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the names-list reader as a list, each name it
// accepts through the reading of fc-list lines, and the fonts through the
// query and every report format, as `--names` would.

#include "audit/audit_report.h"
#include "audit/name_list.h"
#include "catalogue/licence_database.h"
#include "reports/font_report.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quorvale::LicenceDatabase& database = quorvale::LicenceDatabase::builtIn();
    const quorvale::NameList list =
        quorvale::parseNameList(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<quorvale::ScannedFont> fonts;
    for (const std::string& line : list.names) {
        // As --names makes it: a family, with no files and nothing they declare.
        quorvale::ScannedFont font;
        font.family = quorvale::familyOfListedLine(line, database);
        fonts.push_back(std::move(font));
    }
    const quorvale::AuditReport report = quorvale::auditFonts(std::move(fonts), database);
    for (const quorvale::NamedReportFormat& named : quorvale::kReportFormats) {
        (void)quorvale::formatReport(report, named.format);
    }
    return 0;
}
