// SPDX-License-Identifier: MIT
#include "base/translation.h"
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

// Builds the plain text report on audited documents, and the sentences and advice it prints for
// their problems. formatDocumentsText() writes a summary, a block per document, the free
// alternatives, then the same summary again. Within a block, appendDocument() puts sendLine()'s
// answer first, then the document's own problems, then its fonts from the worst to those without
// problems, each through appendFont(). The functions share no state: the append functions add
// whole lines to one string handed down by reference. problemAdvice() stays in English, and
// adviceInReadersWords() puts it in the reader's language for this report.
std::string alternativeNames(const AuditedFont& audited, bool inReadersWords);

// problemAdvice() in the reader's words, the free fonts named among them.
std::string adviceInReadersWords(const FontProblem& problem, const AuditedDocumentFont& font,
                                 std::optional<documents::DocumentFormat> format) {
    const std::string alternatives = alternativeNames(font.audited, true);
    // problemAdvice() fills the font names into its English sentence in this one case, so the
    // sentence is formed again below from its template, with the names joined in the reader's
    // words. Advice without names goes through translatedLine() whole.
    if (problem.code != DocumentProblem::NeedsLicence || alternatives.empty()) {
        return translatedLine(problemAdvice(problem, font, format));
    }
    // The same choice of name as in problemAdvice(): the record's name, else the document's own.
    // Change both together, or the text report and the English advice will name different fonts.
    const std::string name =
        font.audited.recordName.empty() ? asOneLineField(font.font.name) : font.audited.recordName;
    return tr("replace {0} with {1}, or buy a licence.", name, alternatives);
}

// Where the permission came from, when not from the embedded program.
std::string permissionSource(const AuditedDocumentFont& font) {
    // An empty result lets problemSentence() append this without a test. The text opens with its
    // own space, since it follows a finished sentence.
    if (!font.installedPermission) {
        return {};
    }
    return tr(
        " (Its embedded program carries no permission; the font of its name at {0} gives it.)",
        withBreaksAndControlCharactersReplaced(font.installedPermission->file));
}

// An empty list would give "pages" with no number after it, so pagesDetail() tests its lists
// before calling this.
std::string pagesWord(const std::vector<int>& pages) {
    return pages.size() == 1 ? tr("page {0}", pageRanges(pages))
                             : tr("pages {0}", pageRanges(pages));
}

// ", pages 1-3" where it is drawn on every page that lists it; ", drawn on
// page 3 (listed on pages 1-3)" where the pages' shared resources list it
// on more; ", listed on pages 1-3, never drawn"; invisible text is said.
std::string pagesDetail(const documents::DocumentFont& font) {
    std::string out;
    // With no record of where the font is drawn, the listed pages stand alone, with no claim about
    // drawing. The lists are compared element by element, so they count as equal only in the same
    // order. Two empty lists also end here and add nothing, rather than "never drawn".
    if (!font.drawnOnPages || *font.drawnOnPages == font.pages) {
        out = font.pages.empty() ? "" : tr(", {0}", pagesWord(font.pages));
    } else if (font.drawnOnPages->empty()) {
        out = font.pages.empty() ? tr(", never drawn")
                                 : tr(", listed on {0}, never drawn", pagesWord(font.pages));
    } else {
        // With pages 1, 2, 3 listed and 3 drawn, this gives ", drawn on page 3 (listed on pages
        // 1-3)".
        out = font.pages.empty() ? tr(", drawn on {0}", pagesWord(*font.drawnOnPages))
                                 : tr(", drawn on {0} (listed on {1})",
                                      pagesWord(*font.drawnOnPages), pagesWord(font.pages));
    }
    // Added after whichever branch ran, so a font can be said to be drawn on some pages and to be
    // invisible text on others.
    if (!font.invisibleOnPages.empty()) {
        out += tr(", invisible text only on {0}", pagesWord(font.invisibleOnPages));
    }
    return out;
}

// "(TrueType, embedded subset, pages 1-3)", "(not embedded)"
std::string fontDetails(const documents::DocumentFont& font) {
    std::string details = asOneLineField(font.type);
    // The order of the tests matters: a web font is named as such whatever its embedded flag says,
    // and a subset is mentioned only for a font that is embedded.
    if (font.webFont) {
        details += tr(", served as a web font");
    } else if (!font.embedded) {
        details += font.packagedFile ? tr(", packed beside the document") : tr(", not embedded");
    } else if (font.subset) {
        details += tr(", embedded subset");
    } else {
        details += tr(", embedded");
    }
    if (!font.used) {
        details += tr(", used by none of its text");
    }
    // Both calls return text that starts with its own separator, or nothing at all, so they are
    // appended as they come.
    details += pagesDetail(font);
    details += fontUseDetails(font);
    // A font the document only names has no type to give: its details
    // start after the separator the first of them put there.
    if (font.type.empty()) {
        // The separator is taken from the translated template with an empty value, so that it
        // matches what the reader's language puts there. With no type, ", not embedded" loses its
        // first two characters in English and the result is "(not embedded)". Where the details
        // start otherwise, nothing is cut.
        const std::string separator = tr(", {0}", "");
        if (details.starts_with(separator)) {
            details.erase(0, separator.size());
        }
    }
    return tr("({0})", details);
}

// What is known of a font's licence, for a font without problems: the
// database's status, else what its program declares, else that nothing is.
std::string licenceNote(const AuditedDocumentFont& font) {
    const AuditedFont& audited = font.audited;
    // A database entry outranks whatever the font file declares about itself, so the declared
    // licence is not looked at once there is one.
    if (audited.place != Place::Unlisted) {
        return tr("licence database: {0}, {1}", audited.recordName, audited.status);
    }
    const std::optional<DeclaredLicence>& declared = audited.font.declaredLicence;
    // A declared licence counts only when the embedded program itself was read; otherwise the
    // answer is unknown even if a declaration is present.
    if (!font.programRead || !declared) {
        return tr("not in the licence database; licence unknown");
    }
    const std::string verdict = verdictWords(declared->verdict);
    if (!declared->spdx.empty()) {
        return tr("declares {0} ({1})", declared->spdx, verdict);
    }
    if (!declared->basis.empty()) {
        return tr("declares \"{0}\" ({1})", asOneLineText(declared->basis), verdict);
    }
    // A subset stripped of its name and OS/2 tables says nothing: unknown,
    // never free.
    return tr("its embedded program declares no licence; licence unknown");
}

// Writes one of two shapes. A font without problems takes a single line, its parts set off by " |
// ", and returns early. A font with problems gets a heading line, then two lines for each problem,
// then the licences owned.
void appendFont(std::string& out, const AuditedDocumentFont& font,
                std::optional<documents::DocumentFormat> format) {
    out.append("  ")
        .append(asOneLineField(font.font.name))
        .append(" ")
        .append(fontDetails(font.font));
    const std::optional<OwnedStanding>& owned = font.audited.owned;
    if (font.documentName) {
        out.append(tr(" | named {0} in the document, but its embedded program is this font",
                      asOneLineField(*font.documentName)));
    }
    if (font.problems.empty()) {
        out.append(" | ").append(licenceNote(font));
        // Said here for fonts without problems. For a font with an embedding problem,
        // permissionSource() names the same file inside the problem's sentence instead.
        if (font.installedPermission) {
            out.append(
                tr(" | embedding permission from the font of its name at {0}: {1}",
                   withBreaksAndControlCharactersReplaced(font.installedPermission->file),
                   font.installedPermission->stated
                       ? translatedLine(embeddingDescription(font.installedPermission->fsType))
                       : tr("none stated (its format has none)")));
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
    // One pass for each kind keeps the problems of a kind in their given order: Note, Licence,
    // Output, Licence comes out as Licence, Licence, Output, Note. A kind left out of this list
    // would not be printed at all, so a new ProblemKind must be added here. The pointers refer
    // into font.problems, which does not change while they are used.
    for (const ProblemKind kind : {ProblemKind::Licence, ProblemKind::Output, ProblemKind::Note}) {
        for (const FontProblem& problem : font.problems) {
            if (problemKind(problem.code, format) == kind) {
                problems.push_back(&problem);
            }
        }
    }
    for (const FontProblem* each : problems) {
        const FontProblem& problem = *each;
        // The kind depends on the document's format as well as the code, so the format passed here
        // must be the one used for the sorting above, or label and order would disagree.
        const ProblemKind kind = problemKind(problem.code, format);
        const std::string sentence = problemSentence(problem, font);
        out.append(kind == ProblemKind::Licence  ? tr("    - Licence problem: {0}\n", sentence)
                   : kind == ProblemKind::Output ? tr("    - Output problem: {0}\n", sentence)
                                                 : tr("    - Note: {0}\n", sentence));
        out.append(tr("      What to do: {0}\n", adviceInReadersWords(problem, font, format)));
    }
    if (owned) {
        out.append(tr("    - licences owned: {0}\n", ownedStandingText(*owned)));
    }
}

// The answer to "can I send this?", first: "DOC: can be sent as it is.",
// "DOC: 2 things to fix first.", then how its fonts stand.
std::string sendLine(const std::string& name, const AuditedDocument& document) {
    // This test comes first because a file that was not opened may have no fonts listed, and would
    // then be reported as using none and ready to send.
    if (!document.opened) {
        return tr("{0}: could not be read; nothing in it could be checked.\n", name);
    }
    // The document's own problems must be absent too: where part of it could not be read, an empty
    // font list does not show that it uses no fonts.
    if (document.fonts.empty() && document.problems.empty()) {
        return tr("{0}: uses no fonts; it can be sent as it is.\n", name);
    }
    const SendAnswer answer = sendAnswerOf(document);
    // Notes have no say here: a document with nothing but notes can be sent as it is. One thing to
    // fix has a sentence of its own for the singular.
    std::string line = answer.toFix() == 0 ? tr("{0}: can be sent as it is.\n", name)
                       : answer.toFix() == 1
                           ? tr("{0}: 1 thing to fix first.\n", name)
                           : tr("{0}: {1} things to fix first.\n", name, answer.toFix());
    // Whatever is neither to be fixed nor noted. Four fonts and one document problem, with two to
    // fix and one note, leave 4 + 1 - 2 - 1 = 2. The sizes are unsigned, so the answer must not
    // count more than the fonts and document problems together, or the result wraps to a huge
    // number.
    const std::size_t clean =
        document.fonts.size() + document.problems.size() - answer.toFix() - answer.notes;
    return line.append(tr("  Fonts: {0}; with a licence problem: {1}; with an output problem: "
                          "{2}; with a note: {3}; without any: {4}.\n",
                          document.fonts.size(), answer.licenceProblems, answer.outputProblems,
                          answer.notes, clean));
}

void appendDocument(std::string& out, const AuditedDocument& document) {
    // "(PDF, 3 pages)"; nothing for a file that is no document known.
    std::vector<std::string> about;
    // Format and page count are independent, so there may be none, one or two pieces; the name
    // below is formed to suit, and stays the bare path when there are none.
    if (document.format) {
        about.push_back(translatedLine(documents::formatName(*document.format)));
    }
    if (document.pageCount) {
        about.push_back(*document.pageCount == 1 ? tr("1 page")
                                                 : tr("{0} pages", *document.pageCount));
    }
    // A path may hold line breaks or control characters, which would split the report's lines if
    // written as they are.
    std::string name = withBreaksAndControlCharactersReplaced(document.path);
    if (about.size() == 1) {
        name = tr("{0} ({1})", name, about[0]);
    } else if (about.size() == 2) {
        name = tr("{0} ({1}, {2})", name, about[0], about[1]);
    }
    // The leading line end sets a blank line between this block and whatever stands before it,
    // which has already ended its own line.
    out.append(1, '\n').append(sendLine(name, document));
    for (const FontProblem& problem : document.problems) {
        const std::string reason =
            withBreaksAndControlCharactersReplaced(translatedLine(problem.reason));
        out.append(document.opened ? tr("  - part of the document could not be read: {0}\n", reason)
                                   : tr("  - {0}\n", reason));
    }
    // What stops it being sent first, then what comes out wrong, then the
    // notes and the fonts without problems, each group in the document's
    // order.
    for (const std::optional<ProblemKind> kind :
         {std::optional(ProblemKind::Licence), std::optional(ProblemKind::Output),
          std::optional(ProblemKind::Note), std::optional<ProblemKind>()}) {
        for (const AuditedDocumentFont& font : document.fonts) {
            // Both sides are optionals, so the empty one that ends the list matches the fonts that
            // have no problem. worstKind() gives one value for a font and the list repeats none,
            // so a font is printed once, under its worst problem, even when it has several.
            if (document.worstKind(font) == kind) {
                appendFont(out, font, document.format);
            }
        }
    }
}

// Gathers over all documents at once, so a font used in several of them is offered its
// alternatives a single time, in the order first met.
void appendAlternatives(std::string& out, const std::vector<AuditedDocument>& documents) {
    std::vector<std::string> lines;
    std::set<std::string> seen;
    for (const AuditedDocument& document : documents) {
        for (const AuditedDocumentFont& font : document.fonts) {
            // The order of the two tests matters: a name enters the set only when its font is
            // licensed by the database. Were it entered first, a font of the same name with
            // another place could keep the licensed one out.
            if (font.audited.place == Place::Licensed &&
                seen.insert(asOneLineField(font.font.name)).second) {
                lines.push_back(alternativesLine(font.audited));
            }
        }
    }
    // Without lines the heading is left out too, so the report goes straight on to its closing
    // summary.
    if (lines.empty()) {
        return;
    }
    out.append(
        tr("\nFree alternatives to the document fonts that need a licence ({0}):\n", lines.size()));
    for (const std::string& line : lines) {
        out.append(line).append(1, '\n');
    }
}

// "Noto Serif CJK SC / 思源宋体 or AR PL UMing CN": the free fonts of its
// class, each under its two names; empty when none is offered. In English
// for JSON and CSV, else in the reader's words.
std::string alternativeNames(const AuditedFont& audited, bool inReadersWords) {
    std::string names;
    const std::vector<OfferedAlternative>& offered = audited.alternatives.offered;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        std::string name = offered[i].font.name;
        // Just the first of the other names is shown, however many the font has.
        if (!offered[i].font.otherNames.empty()) {
            name.append(" / ").append(offered[i].font.otherNames.front());
        }
        // The list grows by wrapping what is there so far: A, then "A or B", then "A or B or C".
        // Going through a template each time lets a translation choose its own joining word, while
        // the English branch ignores the reader's language.
        names = i == 0           ? name
                : inReadersWords ? tr("{0} or {1}", names, name)
                                 : inEnglish("{0} or {1}", names, name);
    }
    return names;
}

} // namespace

// Expects the pages in ascending order: a page that does not follow the one before it by exactly
// one starts a new piece, and duplicates are written again. 1, 2, 3, 5, 6, 9 gives "1-3, 5, 6, 9".
// An empty list gives an empty string.
std::string pageRanges(const std::vector<int>& pages) {
    std::string out;
    for (std::size_t i = 0; i < pages.size();) {
        std::size_t end = i;
        // Moves end to the last page of the run that starts at i. The size is tested first, so the
        // page after the end of the list is never read.
        while (end + 1 < pages.size() && pages[end + 1] == pages[end] + 1) {
            ++end;
        }
        out.append(out.empty() ? "" : ", ").append(std::to_string(pages[i]));
        // A dash needs a run of three or more. For 5, 6 the run ends one place after i, so 5 is
        // written alone.
        if (end >= i + 2) {
            out.append("-").append(std::to_string(pages[end]));
            i = end + 1;
        } else {
            // Steps by one, not past the run, so that the second page of a pair is written on the
            // next pass.
            ++i;
        }
    }
    return out;
}

// Says in the reader's language what is wrong, and leaves what to do about it to problemAdvice().
// A new code needs a case in both, or it falls through to the words for an unreadable font.
std::string problemSentence(const FontProblem& problem, const AuditedDocumentFont& font) {
    const AuditedFont& audited = font.audited;
    switch (problem.code) {
    case DocumentProblem::NeedsLicence:
        if (audited.recordName.empty()) { // its maker's rule: the reason says why
            return tr("Commercial use needs a licence: {0}.", translatedLine(problem.reason));
        }
        return tr("Commercial use needs a licence (licence database: {0}, {1}).",
                  audited.recordName, audited.status);
    case DocumentProblem::DeclaredRestricted: {
        const std::optional<DeclaredLicence>& declared = audited.font.declaredLicence;
        const std::string words = !declared                 ? std::string()
                                  : !declared->spdx.empty() ? declared->spdx
                                                            : asOneLineText(declared->basis);
        // The quoted text ends the sentence when it ends in a full stop.
        if (words.empty()) {
            return tr("Its embedded program declares a licence that restricts its use.");
        }
        // A basis such as "Personal use only." brings its own full stop, and a second one after
        // the closing quote would be too many.
        return words.ends_with('.')
                   ? tr("Its embedded program declares a licence that restricts its use: "
                        "\"{0}\"",
                        words)
                   : tr("Its embedded program declares a licence that restricts its use: "
                        "\"{0}\".",
                        words);
    }
    case DocumentProblem::RestrictedEmbedding:
        return tr("Its maker does not allow it to be embedded (restricted embedding), yet the "
                  "document embeds it.") +
               permissionSource(font);
    case DocumentProblem::NoSubsetting:
        return tr("Its maker allows it to be embedded only whole, yet the document embeds a "
                  "subset.") +
               permissionSource(font);
    case DocumentProblem::BitmapOnly:
        return tr("Its maker allows only its bitmaps to be embedded, yet the document embeds its "
                  "outlines.") +
               permissionSource(font);
    case DocumentProblem::PermissionUnknown:
        return tr("Its embedded program carries no embedding permission (no OS/2 table), and no "
                  "installed font of its name was found: the permission could not be checked.");
    case DocumentProblem::NotEmbedded:
        return tr("It is not embedded: whoever opens the document needs it installed, or sees "
                  "another font.");
    case DocumentProblem::RecordedMissing:
        return tr(
            "The document recorded it as {0} when it was saved: the designer's machine did "
            "not have it, and the layout shows another font.",
            translatedMessage(messageLanguage(), "recorded status", font.font.recordedStatus));
    // Leaves the switch for the sentence after it, which also gives the function a result for a
    // value that no case names.
    case DocumentProblem::Unreadable:
        break;
    }
    return tr("It could not be read: {0}.",
              withBreaksAndControlCharactersReplaced(translatedLine(problem.reason)));
}

// Returns English whatever the reader's language, with the alternatives joined in English too. The
// text report must therefore go through adviceInReadersWords() rather than print this directly.
std::string problemAdvice(const FontProblem& problem, const AuditedDocumentFont& font,
                          std::optional<documents::DocumentFormat> format) {
    switch (problem.code) {
    case DocumentProblem::NeedsLicence: {
        const std::string alternatives = alternativeNames(font.audited, false);
        // With no free font to name, the advice is the general one. It holds no values, so
        // adviceInReadersWords() can have it translated as a whole.
        if (alternatives.empty()) {
            return NE_("buy a licence from its maker, or replace it with a free font.");
        }
        // By the record's name: "黑体,Bold" is 黑体 to replace.
        const std::string name = font.audited.recordName.empty() ? asOneLineField(font.font.name)
                                                                 : font.audited.recordName;
        return inEnglish("replace {0} with {1}, or buy a licence.", name, alternatives);
    }
    case DocumentProblem::DeclaredRestricted:
        return inEnglish(
            "ask its maker for a licence for commercial use, or replace it with a free font.");
    case DocumentProblem::RestrictedEmbedding:
        return NE_("replace it with a font that may be embedded, or ask its maker for a licence "
                   "that allows embedding.");
    case DocumentProblem::BitmapOnly:
        return NE_(
            "replace it, or ask its maker for a licence that allows embedding its outlines.");
    case DocumentProblem::PermissionUnknown:
        return NE_("ask its maker whether it may be embedded, or replace it with a free font.");
    case DocumentProblem::NoSubsetting:
        return NE_("embed the whole font when you export (turn subsetting off for it).");
    case DocumentProblem::NotEmbedded:
        // The same problem has two answers: a format that goes to print needs its fonts embedded
        // now, while another is to be edited further and needs that only when it is exported to
        // PDF.
        return goesToPrint(format) ? NE_("embed the fonts when you export.")
                                   : NE_("nothing before sending: whoever edits it installs the "
                                         "font; embed the fonts when you export it to PDF.");
    case DocumentProblem::RecordedMissing:
        return NE_("install the font, then open the document and save it again.");
    case DocumentProblem::Unreadable:
        break;
    }
    return NE_("check the file, or export the document again, and audit it again.");
}

// Puts each document in one of three groups: not read, sendable, or the rest, which is found by
// subtraction. Of 10 documents with 2 unread and 5 sendable, 3 have things to fix. Notes alone
// leave a document sendable, as in sendLine().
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
    return tr("Documents: {0}; can be sent as they are: {1}; with things to fix first: {2}; could "
              "not be read: {3}.",
              documents.size(), sendable, documents.size() - sendable - unread, unread);
}

// Either half of the report may be absent. The space goes in only between two summaries, and with
// neither the result is empty.
std::string scanSummary(const ScanReport& report) {
    std::string summary = report.fonts ? fontsSummary(*report.fonts) : std::string();
    if (report.documents) {
        summary.append(summary.empty() ? "" : " ").append(documentsSummary(*report.documents));
    }
    return summary;
}

// The summary is formed once and used at both ends, so the two cannot differ. The line end added
// to it is what the blank line before the next block relies on.
std::string formatDocumentsText(const std::vector<AuditedDocument>& documents) {
    const std::string summary = documentsSummary(documents) + "\n";
    std::string out = summary;
    for (const AuditedDocument& document : documents) {
        appendDocument(out, document);
    }
    appendAlternatives(out, documents);
    return out.append(1, '\n').append(summary);
}

} // namespace quorvale
