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

// The licensed list and the free list under short headings, each line the
// window's result line, then the fonts the database does not know, grouped
// by their licence verdict, each with its SPDX identifier (or the sentence
// that decided) for every licence its faces declare.
std::string formatText(const AuditReport& report, TextLayout layout = TextLayout::Separated);

// {"schema": 1, "machine": ..., "user": ..., "generated": ..., "licensed": [...],
//  "free": [...], "fonts": [{...}, ...]}
std::string formatJson(const AuditReport& report);

// One row per font after a header row; RFC 4180 quoting and CR LF line ends.
// Fields holding several values separate them with "; ".
std::string formatCsv(const AuditReport& report);

std::string formatReport(const AuditReport& report, ReportFormat format,
                         TextLayout layout = TextLayout::Separated);

} // namespace quorvale
