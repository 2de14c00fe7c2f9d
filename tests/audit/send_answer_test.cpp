// SPDX-License-Identifier: MIT
// Whether a document can be sent: each problem's kind in every format, and
// how a document's fonts are counted.

#include "audit/document_audit.h"
#include "documents/document_kind.h"

#include <array>
#include <gtest/gtest.h>

namespace quorvale {
namespace {

using documents::DocumentFormat;

// Every format, and whether it goes to print with its fonts inside it.
struct FormatRow {
    // The format under test; documents::formatName turns it into the name shown in a failure.
    DocumentFormat format;
    // Expected from goesToPrint, and also picks which column of kProblems applies: true takes
    // inPrint, false takes inEditable.
    bool print;
};
// The size is written out, so a row too many does not compile, but a row too few leaves a zeroed
// entry that the test would still check. Change the number together with the rows.
constexpr std::array<FormatRow, 16> kFormats{{
    {DocumentFormat::Pdf, true},
    {DocumentFormat::Illustrator, true},
    {DocumentFormat::Docx, false},
    {DocumentFormat::Pptx, false},
    {DocumentFormat::Xlsx, false},
    {DocumentFormat::Odt, false},
    {DocumentFormat::Ods, false},
    {DocumentFormat::Odp, false},
    {DocumentFormat::Svg, false},
    {DocumentFormat::Html, false},
    {DocumentFormat::Css, false},
    {DocumentFormat::IllustratorPostScript, false},
    {DocumentFormat::Idml, false},
    {DocumentFormat::Indd, false},
    {DocumentFormat::Psd, false},
    {DocumentFormat::Psb, false},
}};

// Every problem, and its kind in a document going to print and in one
// edited further.
struct ProblemRow {
    // The problem whose kind is looked up, given to problemKind together with a format.
    DocumentProblem problem;
    ProblemKind inPrint;
    ProblemKind inEditable;
};
// NotEmbedded is the one row whose columns differ: a missing font spoils a print file, but is only
// a note in a document that will be edited. As with kFormats, the size has to match the rows.
constexpr std::array<ProblemRow, 9> kProblems{{
    {DocumentProblem::NeedsLicence, ProblemKind::Licence, ProblemKind::Licence},
    {DocumentProblem::DeclaredRestricted, ProblemKind::Licence, ProblemKind::Licence},
    {DocumentProblem::RestrictedEmbedding, ProblemKind::Licence, ProblemKind::Licence},
    {DocumentProblem::BitmapOnly, ProblemKind::Licence, ProblemKind::Licence},
    {DocumentProblem::PermissionUnknown, ProblemKind::Licence, ProblemKind::Licence},
    {DocumentProblem::Unreadable, ProblemKind::Licence, ProblemKind::Licence},
    {DocumentProblem::NoSubsetting, ProblemKind::Output, ProblemKind::Output},
    {DocumentProblem::RecordedMissing, ProblemKind::Output, ProblemKind::Output},
    {DocumentProblem::NotEmbedded, ProblemKind::Output, ProblemKind::Note},
}};

TEST(SendAnswer, EveryProblemHasItsKindInEveryFormat) {
    // Checks the full product, 16 formats by 9 problems, or 144 pairs. The names streamed after
    // each check tell which pair failed.
    for (const FormatRow& format : kFormats) {
        EXPECT_EQ(goesToPrint(format.format), format.print) << documents::formatName(format.format);
        for (const ProblemRow& row : kProblems) {
            EXPECT_EQ(problemKind(row.problem, format.format),
                      format.print ? row.inPrint : row.inEditable)
                << problemCode(row.problem) << " in " << documents::formatName(format.format);
        }
    }
    // A file that is no document known is never let off as editable.
    for (const ProblemRow& row : kProblems) {
        EXPECT_EQ(problemKind(row.problem, std::nullopt), row.inEditable)
            << problemCode(row.problem);
    }
}

// Makes a font with the given problems and no detail text; an empty list gives a font with nothing
// to count.
AuditedDocumentFont fontWith(std::vector<DocumentProblem> codes) {
    AuditedDocumentFont font;
    for (const DocumentProblem code : codes) {
        font.problems.push_back({code, {}});
    }
    return font;
}

// A document described by its format and the problems of each font, with the three counts expected
// from it.
struct CountCase {
    std::string name;
    DocumentFormat format;
    // One inner list for each font; an empty one is a font without problems.
    std::vector<std::vector<DocumentProblem>> fonts;
    // How many problems belong to the document itself and not to one of its fonts.
    std::size_t documentProblems;
    // Written in the order licence problems, output problems, notes.
    SendAnswer expected;
};

TEST(SendAnswer, EachFontCountsOnceByItsMostPressingKind) {
    using P = DocumentProblem;
    // In the third case the first font has both a licence problem and, in a PDF, an output
    // problem, but counts once, under the licence. The second font is only not embedded, so the
    // answer is {1, 1, 0} and not {1, 2, 0}. The same NotEmbedded in a DOCX is a note, so the
    // first case gives {0, 0, 2}, its third font adding nothing.
    const std::vector<CountCase> cases = {
        {"free fonts not embedded in a DOCX are notes",
         DocumentFormat::Docx,
         {{P::NotEmbedded}, {P::NotEmbedded}, {}},
         0,
         {0, 0, 2}},
        {"SimSun in a PDF is one thing to fix",
         DocumentFormat::Pdf,
         {{P::NeedsLicence}, {}},
         0,
         {1, 0, 0}},
        {"a licensed font not embedded in a PDF counts once, as a licence problem",
         DocumentFormat::Pdf,
         {{P::NeedsLicence, P::NotEmbedded}, {P::NotEmbedded}},
         0,
         {1, 1, 0}},
        {"a part that could not be read is a licence problem",
         DocumentFormat::Docx,
         {{P::NotEmbedded}},
         1,
         {1, 0, 1}},
    };
    for (const CountCase& c : cases) {
        AuditedDocument document;
        document.format = c.format;
        document.opened = true;
        for (const std::vector<DocumentProblem>& codes : c.fonts) {
            document.fonts.push_back(fontWith(codes));
        }
        // These go on the document, beside its fonts. Unreadable is of the Licence kind, so in the
        // last case one such problem and one font that is not embedded in a DOCX give {1, 0, 1}.
        for (std::size_t i = 0; i < c.documentProblems; ++i) {
            document.problems.push_back({DocumentProblem::Unreadable, "damaged"});
        }
        // Works from the format as well as the problems, which is why the format is set above: the
        // same codes count differently in a PDF and a DOCX.
        const SendAnswer answer = sendAnswerOf(document);
        EXPECT_EQ(answer.licenceProblems, c.expected.licenceProblems) << c.name;
        EXPECT_EQ(answer.outputProblems, c.expected.outputProblems) << c.name;
        EXPECT_EQ(answer.notes, c.expected.notes) << c.name;
        EXPECT_EQ(answer.toFix(), c.expected.toFix()) << c.name;
    }
}

} // namespace
} // namespace quorvale
