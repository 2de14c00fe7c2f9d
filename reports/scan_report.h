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

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

// "1-3, 5": the pages, runs of three or more joined.
std::string pageRanges(const std::vector<int>& pages);

// The sentence the text report gives a problem.
std::string problemSentence(const FontProblem& problem, const AuditedDocumentFont& font);

// What to do about a problem, as one sentence: "embed the fonts when you
// export.", "replace SimSun with Noto Serif CJK SC / 思源宋体, or buy a
// licence." (the free fonts of its class, where the table offers any). In
// English, as JSON and CSV keep it; the text report translates it.
std::string problemAdvice(const FontProblem& problem, const AuditedDocumentFont& font,
                          std::optional<documents::DocumentFormat> format);

// {"licensed", "free", "fonts"} for the fonts, "documents" for the documents.
std::string formatJson(const ReportOrigin& origin, const AuditReport* fonts,
                       const std::vector<AuditedDocument>* documents);
// "Documents: 3; can be sent as they are: 1; with things to fix first: 2;
// could not be read: 0." (one line, no end)
std::string documentsSummary(const std::vector<AuditedDocument>& documents);
// The fonts' summary and the documents', as far as the run has each: the
// line the terminal gets when the report goes to a file.
std::string scanSummary(const ScanReport& report);

// The same, handed to `write` a piece at a time as it is made.
void writeJson(const ReportOrigin& origin, const AuditReport* fonts,
               const std::vector<AuditedDocument>* documents, const ReportWrite& write);
std::string formatDocumentsText(const std::vector<AuditedDocument>& documents);
std::string formatDocumentsCsv(const std::vector<AuditedDocument>& documents);

// The one switch on the scan's format: JSON as one document, text and CSV
// as the fonts' part and then the documents', a blank line between.
std::string formatScanReport(const ScanReport& report, ReportFormat format,
                             TextLayout layout = TextLayout::Separated, bool verbose = false);
// The report formatScanReport gives, handed to `write`; the JSON report a
// piece at a time as it is made, so that a long one never exists whole.
void writeScanReport(const ScanReport& report, ReportFormat format, TextLayout layout, bool verbose,
                     const ReportWrite& write);

} // namespace quorvale
