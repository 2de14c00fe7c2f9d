// SPDX-License-Identifier: MIT
#pragma once
// The document audit in the three report shapes, alone or beside the audit
// of fonts: the text report lists each document with its problem fonts
// first, each problem a sentence; the JSON report adds a "documents" array;
// the CSV report gives one row per document font.

#include "audit/audit_report.h"
#include "audit/document_audit.h"
#include "reports/font_report.h"

#include <string>
#include <vector>

namespace quorvale {

// What one run audited: fonts, documents, or both. A part not asked for is
// null and leaves no trace in the report, so a run without documents
// reports exactly as before.
struct ScanReport {
    const AuditReport* fonts = nullptr;
    const std::vector<AuditedDocument>* documents = nullptr;
    ReportOrigin origin; // which machine, user and time it is from
};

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

std::string formatDocumentsText(const std::vector<AuditedDocument>& documents);
std::string formatDocumentsCsv(const std::vector<AuditedDocument>& documents);

std::string formatScanReport(const ScanReport& report, ReportFormat format, TextLayout layout,
                             bool verbose = false);

} // namespace quorvale
