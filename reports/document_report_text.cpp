// SPDX-License-Identifier: MIT
#include "documents/document_kind.h"
#include "fontfiles/font_face.h"
#include "licensing/declared_licence.h"
#include "reports/document_report_uses.h"
#include "reports/report_alternatives.h"
#include "reports/report_owned.h"
#include "reports/scan_report.h"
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

void appendFont(std::string& out, const AuditedDocumentFont& font) {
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
    for (const FontProblem& problem : font.problems) {
        out.append("    - ").append(problemSentence(problem, font)).append(1, '\n');
    }
    if (owned) {
        out.append("    - licences owned: ").append(ownedStandingText(*owned)).append(1, '\n');
    }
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
    out.append(1, '\n').append(withBreaksAndControlCharactersReplaced(document.path));
    for (std::size_t i = 0; i < about.size(); ++i) {
        out.append(i == 0 ? " (" : ", ").append(about[i]);
    }
    out.append(about.empty() ? "" : ")");
    const std::size_t troubled = static_cast<std::size_t>(
        std::count_if(document.fonts.begin(), document.fonts.end(),
                      [](const AuditedDocumentFont& font) { return !font.problems.empty(); }));
    if (!document.opened) {
        out.append(": could not be read\n");
    } else if (document.fonts.empty()) {
        out.append(": uses no fonts\n");
    } else if (troubled == 0) {
        out.append(": ").append(plural(document.fonts.size(), "font", "fonts"));
        out.append(document.fonts.size() == 1 ? ", no problem\n" : ", no problems\n");
    } else {
        out.append(": ").append(std::to_string(troubled)).append(" of ");
        out.append(plural(document.fonts.size(), "font", "fonts"));
        out.append(troubled == 1 ? " has problems\n" : " have problems\n");
    }
    for (const FontProblem& problem : document.problems) {
        out.append(document.opened ? "  - part of the document could not be read: " : "  - ")
            .append(withBreaksAndControlCharactersReplaced(problem.reason))
            .append(1, '\n');
    }
    // The fonts with problems first, each group in the document's order.
    for (const bool withProblems : {true, false}) {
        for (const AuditedDocumentFont& font : document.fonts) {
            if (font.problems.empty() != withProblems) {
                appendFont(out, font);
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

std::string formatDocumentsText(const std::vector<AuditedDocument>& documents) {
    std::string out = "Documents (" + std::to_string(documents.size()) + "):\n";
    for (const AuditedDocument& document : documents) {
        appendDocument(out, document);
    }
    appendAlternatives(out, documents);
    return out;
}

std::string formatScanReport(const ScanReport& report, ReportFormat format, TextLayout layout) {
    if (format == ReportFormat::Json) {
        return formatJson(report.origin, report.fonts, report.documents);
    }
    std::string out;
    if (report.fonts) {
        out = formatReport(*report.fonts, format, layout);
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
