// SPDX-License-Identifier: MIT
#pragma once
// The document audit in the three report shapes, alone or beside the audit
// of fonts: the text report lists each document with its problem fonts
// first, each problem a sentence; the JSON report adds a "documents" array;
// the CSV report gives one row per document font.

#include "audit/audit_report.h"
#include "audit/document_audit.h"
#include "audit/scan_job.h"
#include "reports/font_report.h"

#include <string>
#include <vector>

namespace quorvale {

// "1-3, 5": the pages, runs of three or more joined.
std::string pageRanges(const std::vector<int>& pages);

// The sentence the text report gives a problem.
std::string problemSentence(const FontProblem& problem, const AuditedDocumentFont& font);

// {"licensed", "free", "fonts"} for the fonts, "documents" for the documents.
std::string formatJson(const ReportOrigin& origin, const AuditReport* fonts,
                       const std::vector<AuditedDocument>* documents);
std::string formatDocumentsText(const std::vector<AuditedDocument>& documents);
std::string formatDocumentsCsv(const std::vector<AuditedDocument>& documents);

// The one switch on the scan's format: JSON as one document, text and CSV
// as the fonts' part and then the documents', a blank line between.
std::string formatScanReport(const ScanReport& report, ReportFormat format,
                             TextLayout layout = TextLayout::Separated);

} // namespace quorvale
