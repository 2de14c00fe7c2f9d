// SPDX-License-Identifier: MIT
#pragma once
// The three shapes of an audit report: text for people, JSON for programs,
// CSV for spreadsheets. Each returns the whole report as UTF-8.

#include "audit/audit_report.h"

#include <array>
#include <string>
#include <string_view>

namespace quorvale {

enum class ReportFormat { Text, Json, Csv };

struct NamedReportFormat {
    std::string_view name; // as --format takes it
    ReportFormat format;
};

// Every format, the default first.
inline constexpr std::array<NamedReportFormat, 3> kReportFormats{
    {{"text", ReportFormat::Text}, {"json", ReportFormat::Json}, {"csv", ReportFormat::Csv}}};

// How the text report sets a font's licence beside its name, where the
// name alone does not end the line: in a column after the longest name, for
// a person at a terminal (East Asian wide characters count two columns);
// behind " | " for a file or a pipe, whose reader may not count columns as
// the terminal does.
enum class TextLayout { Columns, Separated };

// A summary line, then one line per family (name, verdict, a reason cut to
// one line) under a heading that names what stands there: needs a licence
// by the database, restricted by their files or makers, licence unknown
// (the database's 未知 among them), free; then the free alternatives, the
// licences owned, and the summary again. `verbose` adds under each family
// the database does not know every licence its faces and packages declare,
// quoted in full.
std::string formatText(const AuditReport& report, TextLayout layout = TextLayout::Separated,
                       bool verbose = false);

// "Fonts: 12 (7 not in the licence database, judged by their files); needs a
// licence: 3; restricted: 2; licence unknown: 4; free: 3." (one line, no end)
std::string fontsSummary(const AuditReport& report);

// A verdict of a font's files in the reader's words ("free" in English, as
// JSON writes it; 免费可商用 in Chinese).
std::string verdictWords(LicenceVerdict verdict);

// {"schema": 1, "machine": ..., "user": ..., "generated": ..., "licensed": [...],
//  "free": [...], "fonts": [{...}, ...]}
std::string formatJson(const AuditReport& report);

// One row per font after a header row; RFC 4180 quoting and CR LF line ends.
// Fields holding several values separate them with "; ".
std::string formatCsv(const AuditReport& report);

std::string formatReport(const AuditReport& report, ReportFormat format,
                         TextLayout layout = TextLayout::Separated, bool verbose = false);

} // namespace quorvale
