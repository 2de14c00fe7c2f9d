// SPDX-License-Identifier: MIT
#include "documents/document_kind.h"
#include "fontfiles/font_face.h"
#include "licensing/declared_licence.h"
#include "reports/document_report_uses.h"
#include "reports/report_alternatives.h"
#include "reports/report_owned.h"
#include "reports/scan_report.h"
#include "text/message_format.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <set>

namespace quorvale {
namespace {

std::string plural(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Where the permission came from, when not from the embedded program.
std::string permissionSource(const AuditedDocumentFont& font) {
    if (!font.installedPermission) {
        return {};
    }
    return " (Its embedded program carries no permission; the font of its name at " +
           withBreaksAndControlCharactersReplaced(font.installedPermission->file) + " gives it.)";
}

std::string pagesWord(const std::vector<int>& pages) {
    return (pages.size() == 1 ? "page " : "pages ") + pageRanges(pages);
}

// ", pages 1-3" where it is drawn on every page that lists it; ", drawn on
// page 3 (listed on pages 1-3)" where the pages' shared resources list it
// on more; ", listed on pages 1-3, never drawn"; invisible text is said.
std::string pagesDetail(const documents::DocumentFont& font) {
    std::string out;
    if (!font.drawnOnPages || *font.drawnOnPages == font.pages) {
        out = font.pages.empty() ? "" : ", " + pagesWord(font.pages);
    } else if (font.drawnOnPages->empty()) {
        out = font.pages.empty() ? ", never drawn"
                                 : ", listed on " + pagesWord(font.pages) + ", never drawn";
    } else {
        out = ", drawn on " + pagesWord(*font.drawnOnPages);
        if (!font.pages.empty()) {
            out += " (listed on " + pagesWord(font.pages) + ")";
        }
    }
    if (!font.invisibleOnPages.empty()) {
        out += ", invisible text only on " + pagesWord(font.invisibleOnPages);
    }
    return out;
}

// "(TrueType, embedded subset, pages 1-3)", "(not embedded)"
std::string fontDetails(const documents::DocumentFont& font) {
    std::string details = "(" + asOneLineField(font.type);
    if (font.webFont) {
        details += ", served as a web font";
    } else if (!font.embedded) {
        details += font.packagedFile ? ", packed beside the document" : ", not embedded";
    } else if (font.subset) {
        details += ", embedded subset";
    } else {
        details += ", embedded";
    }
    if (!font.used) {
        details += ", used by none of its text";
    }
    details += pagesDetail(font);
    details += fontUseDetails(font);
    // A font the document only names has no type to give.
    if (font.type.empty()) {
        details.erase(1, 2);
    }
    return details + ")";
}

// What is known of a font's licence, for a font without problems: the
// database's status, else what its program declares, else that nothing is.
std::string licenceNote(const AuditedDocumentFont& font) {
    const AuditedFont& audited = font.audited;
    if (audited.place != Place::Unlisted) {
        return "licence database: " + audited.recordName + ", " + audited.status;
    }
    const std::optional<DeclaredLicence>& declared = audited.font.declaredLicence;
    if (!font.programRead || !declared) {
        return "not in the licence database; licence unknown";
    }
    const std::string verdict(verdictName(declared->verdict));
    if (!declared->spdx.empty()) {
        return "declares " + declared->spdx + " (" + verdict + ")";
    }
    if (!declared->basis.empty()) {
        return "declares \"" + asOneLineText(declared->basis) + "\" (" + verdict + ")";
    }
    // A subset stripped of its name and OS/2 tables says nothing: unknown,
    // never free.
    return "its embedded program declares no licence; licence unknown";
}

void appendFont(std::string& out, const AuditedDocumentFont& font,
                std::optional<documents::DocumentFormat> format) {
    out.append("  ")
        .append(asOneLineField(font.font.name))
        .append(" ")
        .append(fontDetails(font.font));
    const std::optional<OwnedStanding>& owned = font.audited.owned;
    if (font.documentName) {
        out.append(" | named ")
            .append(asOneLineField(*font.documentName))
            .append(" in the document, but its embedded program is this font");
    }
    if (font.problems.empty()) {
        out.append(" | ").append(licenceNote(font));
        if (font.installedPermission) {
            out.append(" | embedding permission from the font of its name at ")
                .append(withBreaksAndControlCharactersReplaced(font.installedPermission->file))
                .append(": ")
                .append(font.installedPermission->stated
                            ? embeddingDescription(font.installedPermission->fsType)
                            : "none stated (its format has none)");
        }
        if (owned) {
            out.append(" | ").append(ownedStandingText(*owned));
        }
        out.append(1, '\n');
        return;
    }
    out.append(1, '\n');
    // The most pressing kind first, each kind in the order of the codes.
    std::vector<const FontProblem*> problems;
    for (const ProblemKind kind : {ProblemKind::Licence, ProblemKind::Output, ProblemKind::Note}) {
        for (const FontProblem& problem : font.problems) {
            if (problemKind(problem.code, format) == kind) {
                problems.push_back(&problem);
            }
        }
    }
    for (const FontProblem* each : problems) {
        const FontProblem& problem = *each;
        const ProblemKind kind = problemKind(problem.code, format);
        out.append(formatMessage(kind == ProblemKind::Licence  ? "    - Licence problem: {0}\n"
                                 : kind == ProblemKind::Output ? "    - Output problem: {0}\n"
                                                               : "    - Note: {0}\n",
                                 {problemSentence(problem, font)}));
        out.append(
            formatMessage("      What to do: {0}\n", {problemAdvice(problem, font, format)}));
    }
    if (owned) {
        out.append("    - licences owned: ").append(ownedStandingText(*owned)).append(1, '\n');
    }
}

// The answer to "can I send this?", first: "DOC: can be sent as it is.",
// "DOC: 2 things to fix first.", then how its fonts stand.
std::string sendLine(const std::string& name, const AuditedDocument& document) {
    if (!document.opened) {
        return formatMessage("{0}: could not be read; nothing in it could be checked.\n", {name});
    }
    if (document.fonts.empty() && document.problems.empty()) {
        return formatMessage("{0}: uses no fonts; it can be sent as it is.\n", {name});
    }
    const SendAnswer answer = sendAnswerOf(document);
    std::string line = answer.toFix() == 0 ? formatMessage("{0}: can be sent as it is.\n", {name})
                       : answer.toFix() == 1
                           ? formatMessage("{0}: 1 thing to fix first.\n", {name})
                           : formatMessage("{0}: {1} things to fix first.\n",
                                           {name, std::to_string(answer.toFix())});
    const std::size_t clean =
        document.fonts.size() + document.problems.size() - answer.toFix() - answer.notes;
    return line.append(formatMessage(
        "  Fonts: {0}; with a licence problem: {1}; with an output problem: {2}; with a note: "
        "{3}; without any: {4}.\n",
        {std::to_string(document.fonts.size()), std::to_string(answer.licenceProblems),
         std::to_string(answer.outputProblems), std::to_string(answer.notes),
         std::to_string(clean)}));
}

void appendDocument(std::string& out, const AuditedDocument& document) {
    // "(PDF, 3 pages)"; nothing for a file that is no document known.
    std::vector<std::string> about;
    if (document.format) {
        about.emplace_back(documents::formatName(*document.format));
    }
    if (document.pageCount) {
        about.push_back(plural(static_cast<std::size_t>(*document.pageCount), "page", "pages"));
    }
    std::string name = withBreaksAndControlCharactersReplaced(document.path);
    for (std::size_t i = 0; i < about.size(); ++i) {
        name.append(i == 0 ? " (" : ", ").append(about[i]);
    }
    name.append(about.empty() ? "" : ")");
    out.append(1, '\n').append(sendLine(name, document));
    for (const FontProblem& problem : document.problems) {
        out.append(document.opened ? "  - part of the document could not be read: " : "  - ")
            .append(withBreaksAndControlCharactersReplaced(problem.reason))
            .append(1, '\n');
    }
    // What stops it being sent first, then what comes out wrong, then the
    // notes and the fonts without problems, each group in the document's
    // order.
    for (const std::optional<ProblemKind> kind :
         {std::optional(ProblemKind::Licence), std::optional(ProblemKind::Output),
          std::optional(ProblemKind::Note), std::optional<ProblemKind>()}) {
        for (const AuditedDocumentFont& font : document.fonts) {
            if (document.worstKind(font) == kind) {
                appendFont(out, font, document.format);
            }
        }
    }
}

void appendAlternatives(std::string& out, const std::vector<AuditedDocument>& documents) {
    std::vector<std::string> lines;
    std::set<std::string> seen;
    for (const AuditedDocument& document : documents) {
        for (const AuditedDocumentFont& font : document.fonts) {
            if (font.audited.place == Place::Licensed &&
                seen.insert(asOneLineField(font.font.name)).second) {
                lines.push_back(alternativesLine(font.audited));
            }
        }
    }
    if (lines.empty()) {
        return;
    }
    out.append("\nFree alternatives to the document fonts that need a licence (")
        .append(std::to_string(lines.size()))
        .append("):\n");
    for (const std::string& line : lines) {
        out.append(line).append(1, '\n');
    }
}

// "Noto Serif CJK SC / 思源宋体 or AR PL UMing CN": the free fonts of its
// class, each under its two names; empty when none is offered.
std::string alternativeNames(const AuditedFont& audited) {
    std::string names;
    const std::vector<OfferedAlternative>& offered = audited.alternatives.offered;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        std::string name = offered[i].font.name;
        if (!offered[i].font.otherNames.empty()) {
            name.append(" / ").append(offered[i].font.otherNames.front());
        }
        names = i == 0 ? name : formatMessage("{0} or {1}", {names, name});
    }
    return names;
}

} // namespace

std::string pageRanges(const std::vector<int>& pages) {
    std::string out;
    for (std::size_t i = 0; i < pages.size();) {
        std::size_t end = i;
        while (end + 1 < pages.size() && pages[end + 1] == pages[end] + 1) {
            ++end;
        }
        out.append(out.empty() ? "" : ", ").append(std::to_string(pages[i]));
        if (end >= i + 2) {
            out.append("-").append(std::to_string(pages[end]));
            i = end + 1;
        } else {
            ++i;
        }
    }
    return out;
}

std::string problemSentence(const FontProblem& problem, const AuditedDocumentFont& font) {
    const AuditedFont& audited = font.audited;
    switch (problem.code) {
    case DocumentProblem::NeedsLicence:
        if (audited.recordName.empty()) { // its maker's rule: the reason says why
            return "Commercial use needs a licence: " + problem.reason + ".";
        }
        return "Commercial use needs a licence (licence database: " + audited.recordName + ", " +
               audited.status + ").";
    case DocumentProblem::DeclaredRestricted: {
        const std::optional<DeclaredLicence>& declared = audited.font.declaredLicence;
        const std::string words = !declared                 ? std::string()
                                  : !declared->spdx.empty() ? declared->spdx
                                                            : asOneLineText(declared->basis);
        // The quoted text ends the sentence when it ends in a full stop.
        return "Its embedded program declares a licence that restricts its use" +
               (words.empty() ? std::string(".")
                              : ": \"" + words + "\"" + (words.ends_with('.') ? "" : "."));
    }
    case DocumentProblem::RestrictedEmbedding:
        return "Its maker does not allow it to be embedded (restricted embedding), yet the "
               "document embeds it." +
               permissionSource(font);
    case DocumentProblem::NoSubsetting:
        return "Its maker allows it to be embedded only whole, yet the document embeds a subset." +
               permissionSource(font);
    case DocumentProblem::BitmapOnly:
        return "Its maker allows only its bitmaps to be embedded, yet the document embeds its "
               "outlines." +
               permissionSource(font);
    case DocumentProblem::PermissionUnknown:
        return "Its embedded program carries no embedding permission (no OS/2 table), and no "
               "installed font of its name was found: the permission could not be checked.";
    case DocumentProblem::NotEmbedded:
        return "It is not embedded: whoever opens the document needs it installed, or sees "
               "another font.";
    case DocumentProblem::RecordedMissing:
        return "The document recorded it as " + font.font.recordedStatus +
               " when it was saved: the designer's machine did not have it, and the layout shows "
               "another font.";
    case DocumentProblem::Unreadable:
        break;
    }
    return "It could not be read: " + withBreaksAndControlCharactersReplaced(problem.reason) + ".";
}

std::string problemAdvice(const FontProblem& problem, const AuditedDocumentFont& font,
                          std::optional<documents::DocumentFormat> format) {
    switch (problem.code) {
    case DocumentProblem::NeedsLicence: {
        const std::string alternatives = alternativeNames(font.audited);
        if (alternatives.empty()) {
            return "buy a licence from its maker, or replace it with a free font.";
        }
        // By the record's name: "黑体,Bold" is 黑体 to replace.
        const std::string name = font.audited.recordName.empty() ? asOneLineField(font.font.name)
                                                                 : font.audited.recordName;
        return formatMessage("replace {0} with {1}, or buy a licence.", {name, alternatives});
    }
    case DocumentProblem::DeclaredRestricted:
        return "ask its maker for a licence for commercial use, or replace it with a free font.";
    case DocumentProblem::RestrictedEmbedding:
        return "replace it with a font that may be embedded, or ask its maker for a licence that "
               "allows embedding.";
    case DocumentProblem::BitmapOnly:
        return "replace it, or ask its maker for a licence that allows embedding its outlines.";
    case DocumentProblem::PermissionUnknown:
        return "ask its maker whether it may be embedded, or replace it with a free font.";
    case DocumentProblem::NoSubsetting:
        return "embed the whole font when you export (turn subsetting off for it).";
    case DocumentProblem::NotEmbedded:
        return goesToPrint(format) ? "embed the fonts when you export."
                                   : "nothing before sending: whoever edits it installs the font; "
                                     "embed the fonts when you export it to PDF.";
    case DocumentProblem::RecordedMissing:
        return "install the font, then open the document and save it again.";
    case DocumentProblem::Unreadable:
        break;
    }
    return "check the file, or export the document again, and audit it again.";
}

std::string documentsSummary(const std::vector<AuditedDocument>& documents) {
    std::size_t sendable = 0;
    std::size_t unread = 0;
    for (const AuditedDocument& document : documents) {
        if (!document.opened) {
            ++unread;
        } else if (sendAnswerOf(document).toFix() == 0) {
            ++sendable;
        }
    }
    return formatMessage("Documents: {0}; can be sent as they are: {1}; with things to fix "
                         "first: {2}; could not be read: {3}.",
                         {std::to_string(documents.size()), std::to_string(sendable),
                          std::to_string(documents.size() - sendable - unread),
                          std::to_string(unread)});
}

std::string scanSummary(const ScanReport& report) {
    std::string summary = report.fonts ? fontsSummary(*report.fonts) : std::string();
    if (report.documents) {
        summary.append(summary.empty() ? "" : " ").append(documentsSummary(*report.documents));
    }
    return summary;
}

std::string formatDocumentsText(const std::vector<AuditedDocument>& documents) {
    const std::string summary = documentsSummary(documents) + "\n";
    std::string out = summary;
    for (const AuditedDocument& document : documents) {
        appendDocument(out, document);
    }
    appendAlternatives(out, documents);
    return out.append(1, '\n').append(summary);
}

std::string formatScanReport(const ScanReport& report, ReportFormat format, TextLayout layout,
                             bool verbose) {
    if (format == ReportFormat::Json) {
        return formatJson(report.origin, report.fonts, report.documents);
    }
    std::string out;
    if (report.fonts) {
        out = formatReport(*report.fonts, format, layout, verbose);
    }
    if (report.documents) {
        const std::string documents = format == ReportFormat::Csv
                                          ? formatDocumentsCsv(*report.documents)
                                          : formatDocumentsText(*report.documents);
        // A blank line between the two parts, as between the sections of each.
        out.append(out.empty()                   ? ""
                   : format == ReportFormat::Csv ? "\r\n"
                                                 : "\n")
            .append(documents);
    }
    return out;
}

} // namespace quorvale
