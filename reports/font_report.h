// SPDX-License-Identifier: MIT
#pragma once
// The audit of fonts as text for people and CSV for spreadsheets (its JSON
// is the scan's, reports/scan_report.h). Each returns the whole report as
// UTF-8.

#include "audit/audit_report.h"
#include "reports/output_options.h"

#include <string>

namespace quorvale {

// The licensed list and the free list under short headings, each line the
// window's result line, then the fonts the database does not know, grouped
// by their licence verdict, each with its SPDX identifier (or the sentence
// that decided) for every licence its faces declare.
std::string formatText(const AuditReport& report, TextLayout layout = TextLayout::Separated);

// One row per font after a header row; RFC 4180 quoting and CR LF line ends.
// Fields holding several values separate them with "; ".
std::string formatCsv(const AuditReport& report);

} // namespace quorvale
