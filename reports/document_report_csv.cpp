// SPDX-License-Identifier: MIT
#include "documents/document_kind.h"
#include "licensing/declared_licence.h"
#include "reports/csv_row.h"
#include "reports/document_report_uses.h"
#include "reports/report_alternatives.h"
#include "reports/report_owned.h"
#include "reports/scan_report.h"
#include "text/text_encoding.h"

#include <algorithm>

namespace quorvale {
namespace {

std::string yesNo(bool value) {
    return value ? "yes" : "no";
}

std::string problemCodes(const std::vector<FontProblem>& problems) {
    std::vector<std::string> codes;
    for (const FontProblem& problem : problems) {
        codes.emplace_back(problemCode(problem.code));
    }
    return joinedValues(codes);
}

std::string problemReasons(const std::vector<FontProblem>& problems) {
    std::vector<std::string> reasons;
    for (const FontProblem& problem : problems) {
        if (!problem.reason.empty()) {
            reasons.push_back(withBreaksAndControlCharactersReplaced(problem.reason));
        }
    }
    return joinedValues(reasons);
}

std::vector<std::string> documentFields(const AuditedDocument& document) {
    return {withBreaksAndControlCharactersReplaced(document.path),
            document.format ? std::string(documents::formatName(*document.format)) : "",
            document.pageCount ? std::to_string(*document.pageCount) : "",
            problemCodes(document.problems) +
                (document.problems.empty() ? "" : ": " + problemReasons(document.problems))};
}

// The kind of each problem and what to do about it, "; " between.
std::vector<std::string> adviceFields(const AuditedDocumentFont& font,
                                      std::optional<documents::DocumentFormat> format) {
    std::vector<std::string> kinds;
    std::vector<std::string> advice;
    for (const FontProblem& problem : font.problems) {
        kinds.emplace_back(problemKindName(problemKind(problem.code, format)));
        advice.push_back(problemAdvice(problem, font, format));
    }
    return {joinedValues(kinds), asOneLineField(joinedValues(advice))};
}

std::vector<std::string> fontFields(const AuditedDocumentFont& audited) {
    const documents::DocumentFont& font = audited.font;
    const ScannedFont& scanned = audited.audited.font;
    const std::optional<DeclaredLicence> declared =
        audited.programRead ? scanned.declaredLicence : std::nullopt;
    // Both words from one read of the value: GCC's flow analysis warns of
    // an optional copied and read apart.
    std::string fsTypeNumber;
    std::string fsTypeWords;
    if (const std::optional<std::uint16_t> fsType = audited.fsType()) {
        fsTypeNumber = std::to_string(*fsType);
        fsTypeWords = embeddingDescription(*fsType);
    }
    std::vector<std::string> pages;
    for (const int page : font.pages) {
        pages.push_back(std::to_string(page));
    }
    return {asOneLineField(font.name),
            asOneLineField(joinedValues(scanned.family.otherNames)),
            asOneLineField(font.type),
            yesNo(font.embedded),
            yesNo(font.subset),
            yesNo(font.webFont),
            joinedValues(pages),
            audited.audited.status,
            audited.audited.recordName,
            declared ? std::string(verdictName(declared->verdict)) : "",
            declared ? declared->spdx : "",
            fsTypeNumber,
            fsTypeWords,
            problemCodes(audited.problems),
            problemReasons(audited.problems),
            alternativesCell(audited.audited),
            fontUseCell(font)};
}

} // namespace

std::string formatDocumentsCsv(const std::vector<AuditedDocument>& documents) {
    std::string out;
    // With a register, where each font that needs a licence stands.
    const bool reconciled =
        std::any_of(documents.begin(), documents.end(),
                    [](const AuditedDocument& document) { return document.reconciled; });
    std::vector<std::string> header = {"document",
                                       "format",
                                       "document_pages",
                                       "document_problems",
                                       "font",
                                       "other_names",
                                       "type",
                                       "embedded",
                                       "subset",
                                       "web_font",
                                       "pages",
                                       "status",
                                       "record",
                                       "licence_verdict",
                                       "licence_spdx",
                                       "fs_type",
                                       "embedding",
                                       "problems",
                                       "problem_reasons",
                                       "alternatives",
                                       "used_in"};
    if (reconciled) {
        const std::vector<std::string> owned = ownedCsvHeader();
        header.insert(header.end(), owned.begin(), owned.end());
    }
    // Added after every column a script may already count on.
    for (const char* column : {"can_be_sent", "problem_kinds", "what_to_do"}) {
        header.emplace_back(column);
    }
    appendCsvRow(out, header);
    for (const AuditedDocument& document : documents) {
        const std::vector<std::string> about = documentFields(document);
        // A document without fonts (or unreadable) still has its row.
        const std::string canBeSent = yesNo(document.opened && sendAnswerOf(document).toFix() == 0);
        if (document.fonts.empty()) {
            std::vector<std::string> row = about;
            row.resize(header.size() - 3);
            row.insert(row.end(), {canBeSent, "", ""});
            appendCsvRow(out, row);
        }
        for (const AuditedDocumentFont& font : document.fonts) {
            std::vector<std::string> row = about;
            for (std::string& field : fontFields(font)) {
                row.push_back(std::move(field));
            }
            if (reconciled) {
                for (std::string& field : ownedCsvCells(font.audited.owned)) {
                    row.push_back(std::move(field));
                }
            }
            row.push_back(canBeSent);
            for (std::string& field : adviceFields(font, document.format)) {
                row.push_back(std::move(field));
            }
            appendCsvRow(out, row);
        }
    }
    return out;
}

} // namespace quorvale
