// SPDX-License-Identifier: MIT
#pragma once
// The audit of fonts as text for people and CSV for spreadsheets (its JSON
// is the scan's, reports/scan_report.h). Each returns the whole report as
// UTF-8.

#include "audit/audit_report.h"
#include "reports/output_options.h"

#include <string>

namespace quorvale {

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

// One row per font after a header row; RFC 4180 quoting and CR LF line ends.
// Fields holding several values separate them with "; ".
std::string formatCsv(const AuditReport& report);

} // namespace quorvale
