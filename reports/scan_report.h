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

// {"licensed", "free", "fonts"} for the fonts, "documents" for the documents.
std::string formatJson(const ReportOrigin& origin, const AuditReport* fonts,
                       const std::vector<AuditedDocument>* documents);
std::string formatDocumentsText(const std::vector<AuditedDocument>& documents);
std::string formatDocumentsCsv(const std::vector<AuditedDocument>& documents);

std::string formatScanReport(const ScanReport& report, ReportFormat format, TextLayout layout);

} // namespace quorvale
