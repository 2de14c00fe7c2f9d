// SPDX-License-Identifier: MIT
// The PDF reader over the fixture documents (tests/fixtures/make_documents.py):
// each font's name, embedding, type and pages, and what cannot be read.

#include "documents/document_kind.h"
#include "documents/document_reader.h"
#include "documents/pdf_fonts.h"
#include "tests/fixtures/case_names.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>

namespace quorvale::documents {
namespace {

const std::filesystem::path kPdfs = std::filesystem::path(QUORVALE_DOCUMENT_FIXTURES) / "pdf";

struct ExpectedFont {
    std::string name;
    std::string type;
    bool embedded;
    bool subset;
    std::vector<int> pages;
    bool program; // its program's bytes handed on
};

struct PdfCase {
    std::string name;
    std::string file;
    std::optional<int> pageCount;
    std::vector<ExpectedFont> fonts; // in the order the document first uses them
    std::string problem;             // a part of the document's first problem; empty for none
};

std::ostream& operator<<(std::ostream& out, const PdfCase& c) {
    return out << c.name;
}

class PdfFonts : public testing::TestWithParam<PdfCase> {};

TEST_P(PdfFonts, ReadsEveryFontWithItsEmbeddingAndPages) {
    const PdfCase& c = GetParam();
    const Result<DocumentFonts> read = readDocumentFonts((kPdfs / c.file).string());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->format, DocumentFormat::Pdf);
    EXPECT_EQ(read->pageCount, c.pageCount);
    if (c.problem.empty()) {
        EXPECT_TRUE(read->problems.empty()) << read->problems.front();
    } else {
        ASSERT_FALSE(read->problems.empty());
        EXPECT_NE(read->problems.front().find(c.problem), std::string::npos)
            << read->problems.front();
    }
    ASSERT_EQ(read->fonts.size(), c.fonts.size());
    for (std::size_t i = 0; i < c.fonts.size(); ++i) {
        const DocumentFont& font = read->fonts[i];
        const ExpectedFont& expected = c.fonts[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(font.name, expected.name);
        EXPECT_EQ(font.type, expected.type);
        EXPECT_EQ(font.embedded, expected.embedded);
        EXPECT_EQ(font.subset, expected.subset);
        EXPECT_EQ(font.pages, expected.pages);
        EXPECT_EQ(font.program.has_value(), expected.program);
        EXPECT_TRUE(font.problems.empty());
    }
}

const std::vector<ExpectedFont> kPageThreeFonts = {
    {"Helvetica", "Type 1", false, false, {1, 2, 3}, false},
    // Drawn through a form on the last page alone.
    {"Tahoma", "TrueType", true, false, {3}, true},
};

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PdfFonts,
    testing::Values(PdfCase{"TrueTypeAndCffSubsets",
                            "subsets.pdf",
                            2,
                            {{"ArialMT", "TrueType", true, true, {1, 2}, true},
                             {"SourceHanSansCN-Regular", "Type 1C", true, true, {1}, true},
                             {"QuorvaleFixtureSerif", "TrueType", true, true, {1}, true},
                             {"QuorvaleFixtureDemo", "TrueType", true, true, {2}, true},
                             {"QuorvaleBitmapOnly", "TrueType", true, false, {2}, true},
                             {"CairoStripped", "TrueType", true, true, {2}, true},
                             {"SourceHanSansCN-Light", "OpenType", true, true, {2}, true}},
                            ""},
                    // GBK names decoded; the Type 3 font's glyphs use Helvetica, the
                    // form drawn on both pages holds 宋体, an annotation's appearance
                    // holds Courier.
                    PdfCase{"GbkNamesType3FormsAndAnnotations",
                            "legacy-names.pdf",
                            2,
                            {{"黑体,Bold", "TrueType", false, false, {1, 2}, false},
                             {"FixtureGlyphs", "Type 3", true, false, {1}, false},
                             {"Helvetica", "Type 1", false, false, {1}, false},
                             {"宋体", "TrueType", false, false, {1, 2}, false},
                             {"Courier", "Type 1", false, false, {2}, false}},
                            ""},
                    PdfCase{"FontOnPageThreeOnly", "page-three.pdf", 3, kPageThreeFonts, ""},
                    PdfCase{"EncryptedWithoutUserPassword", "encrypted-open.pdf", 3,
                            kPageThreeFonts, ""},
                    PdfCase{"EncryptedWithUserPassword",
                            "encrypted-password.pdf",
                            std::nullopt,
                            {},
                            "needs a password"},
                    PdfCase{"Truncated", "truncated.pdf", std::nullopt, {}, "not a readable PDF"},
                    // A catalogue without a page tree is unreadable, never a
                    // document that uses no fonts.
                    PdfCase{"NoPageTree", "no-page-tree.pdf", std::nullopt, {}, "no page tree"},
                    // Bytes before the header, as a mail or print spooler leaves.
                    PdfCase{"HeaderPushedBack", "header-late.pdf", 3, kPageThreeFonts, ""},
                    // Recognised by its trailer; what qpdf recovers is read, and
                    // the damage said.
                    PdfCase{"NoHeader", "no-header.pdf", 3, kPageThreeFonts, "damaged"},
                    PdfCase{"WrongOffsets", "bad-offsets.pdf", 3, kPageThreeFonts, "damaged"},
                    PdfCase{"LostTrailer",
                            "lost-trailer.pdf",
                            1,
                            {{"Tahoma", "TrueType", false, false, {1}, false}},
                            "lost its trailer"}),
    test::PrintedCaseName());

TEST(PdfFonts, HandsOnTheProgramsDecompressed) {
    const Result<DocumentFonts> read = readPdfFonts((kPdfs / "subsets.pdf").string());
    ASSERT_TRUE(read) << read.error();
    // TrueType begins 00 01 00 00; a bare CFF 01 00; OpenType with CFF "OTTO".
    EXPECT_TRUE(read->fonts[0].program->starts_with(std::string_view("\0\1\0\0", 4)));
    EXPECT_TRUE(read->fonts[1].program->starts_with(std::string_view("\1\0", 2)));
    EXPECT_TRUE(read->fonts[6].program->starts_with("OTTO"));
}

TEST(PdfFonts, AFileThatCannotBeOpenedIsAFailure) {
    EXPECT_FALSE(readPdfFonts((kPdfs / "no-such.pdf").string()));
    EXPECT_FALSE(readDocumentFonts((kPdfs / "no-such.pdf").string()));
}

TEST(PdfFonts, BytesThatAreNoPdfGiveAProblemNotACrash) {
    for (const std::string_view bytes :
         {std::string_view(""), std::string_view("%PDF-1.7\n"),
          std::string_view("%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                           "trailer << /Root 1 0 R >>\n%%EOF\n"),
          std::string_view("%PDF-1.4\ntrailer << /Root << /Pages << /Kids [<< /Type /Page "
                           "/Resources << /Font << /F 7 >> /XObject << /X [1] >> >> >>] "
                           "/Count 1 >> >> >>\n%%EOF\n")}) {
        const DocumentFonts read = readPdfFontsFromMemory(bytes);
        EXPECT_TRUE(read.fonts.empty()) << bytes;
    }
}

// A form that draws itself must not recurse for ever.
TEST(PdfFonts, AFormThatDrawsItselfIsReadOnce) {
    const std::string pdf =
        "%PDF-1.4\n"
        "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
        "3 0 obj << /Type /Page /Parent 2 0 R /Resources << /XObject << /X 4 0 R "
        ">> >> >> endobj\n"
        "4 0 obj << /Type /XObject /Subtype /Form /Length 0 /Resources << "
        "/XObject << /X 4 0 R >> /Font << /F 5 0 R >> >> >> stream\n\n"
        "endstream endobj\n"
        "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> endobj\n"
        "trailer << /Root 1 0 R >>\n%%EOF\n";
    const DocumentFonts read = readPdfFontsFromMemory(pdf);
    ASSERT_EQ(read.fonts.size(), 1u);
    EXPECT_EQ(read.fonts[0].name, "Times-Roman");
    EXPECT_EQ(read.fonts[0].pages, std::vector<int>{1});
}

// Written as producers write them: resources on the page tree's node
// rather than the page, and an appearance stream that does not say it is a
// form.
TEST(PdfFonts, ReadsInheritedResourcesAndBareAppearances) {
    const std::string pdf =
        "%PDF-1.4\n"
        "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 /Resources << /Font << /F 5 0 R >> >> "
        ">> endobj\n"
        "3 0 obj << /Type /Page /Parent 2 0 R /Annots [<< /Subtype /Widget /AP << /N 4 0 R >> "
        ">>] >> endobj\n"
        "4 0 obj << /Length 0 /Resources << /Font << /G 6 0 R >> >> >> stream\n\nendstream "
        "endobj\n"
        "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> endobj\n"
        "6 0 obj << /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >> endobj\n"
        "trailer << /Root 1 0 R >>\n%%EOF\n";
    const DocumentFonts read = readPdfFontsFromMemory(pdf);
    std::vector<std::string> names;
    for (const DocumentFont& font : read.fonts) {
        names.push_back(font.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Times-Roman", "ZapfDingbats"}));
}

struct NameCase {
    std::string name;
    std::string stored; // as the parser gives it, escapes undone
    std::string expected;
    bool subset;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << c.name;
}

class PdfFontName : public testing::TestWithParam<NameCase> {};

TEST_P(PdfFontName, IsTheNamePeopleKnow) {
    const NameCase& c = GetParam();
#ifdef _WIN32
    // Windows' Big5 table maps the Shift JIS bytes into the private use
    // area where iconv refuses them, so the name reads as Big5 there.
    if (c.name == "ShiftJis") {
        GTEST_SKIP() << "decoded differently by wine's code pages";
    }
#endif
    bool subset = !c.subset;
    EXPECT_EQ(fontNameOfPdfName(c.stored, &subset), c.expected);
    EXPECT_EQ(subset, c.subset);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PdfFontName,
    testing::Values(
        NameCase{"SubsetTag", "ABCDEF+Arial-BoldMT", "Arial-BoldMT", true},
        NameCase{"LowerCaseIsNoTag", "abcdef+Arial", "abcdef+Arial", false},
        NameCase{"ShortTagIsNoTag", "ABCDE+Arial", "ABCDE+Arial", false},
        NameCase{"Utf8", "\xE6\x80\x9D\xE6\xBA\x90\xE9\xBB\x91\xE4\xBD\x93", "思源黑体", false},
        NameCase{"GbkAfterTag", "ABCDEF+\xCB\xCE\xCC\xE5", "宋体", true},
        NameCase{"GbkWithStyle", "\xBA\xDA\xCC\xE5,Bold", "黑体,Bold", false},
        // Valid GBK too, but not all GB2312: Big5 reads it whole.
        NameCase{"Big5", "\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", "新細明體", false},
        NameCase{"ShiftJis", "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9", "ＭＳ 明朝", false},
        // All in GB2312's range, but GBK reads one character into the
        // private use area: Big5 reads it whole.
        NameCase{"Big5InGb2312Range", "\xB2\xD3\xA9\xFA\xC5\xE9", "細明體", false},
        NameCase{"Utf16WithByteOrderMark", "\xFE\xFF\x5B\x8B\x4F\x53", "宋体", false},
        NameCase{"SubsetTagAlone", "ABCDEE+", "", true},
        // Read by no legacy encoding whole: each byte as Latin-1.
        NameCase{"Latin1", "Caf\xE9", "Café", false},
        // Kept as read: the reports make it safe where they write it.
        NameCase{"ControlCharacterKeptAsRead", "Evil\x1B[31m", "Evil\x1B[31m", false}),
    test::PrintedCaseName());

struct DrawnCase {
    std::string font;
    std::vector<int> listed;
    std::vector<int> drawn;
    std::vector<int> invisible;
};

const DocumentFont* fontNamed(const DocumentFonts& read, const std::string& name) {
    const auto found = std::find_if(read.fonts.begin(), read.fonts.end(),
                                    [&](const DocumentFont& font) { return font.name == name; });
    return found == read.fonts.end() ? nullptr : &*found;
}

// One resource dictionary shared by three pages, as LibreOffice writes
// them: every font listed on every page, each drawn on some; a font set
// inside q ... Q is gone after it; rendering mode 3 draws invisibly.
TEST(PdfFonts, ThePagesEachFontDrawsOnBesideThoseThatListIt) {
    const Result<DocumentFonts> read = readPdfFonts((kPdfs / "shared-resources.pdf").string());
    ASSERT_TRUE(read) << read.error();
    for (const DrawnCase& c :
         {DrawnCase{"ArialMT", {1, 2, 3}, {1}, {}}, DrawnCase{"Helvetica", {1, 2, 3}, {2}, {2}},
          DrawnCase{"Courier", {1, 2, 3}, {}, {}}, DrawnCase{"SimSun", {1, 2, 3}, {3}, {}}}) {
        SCOPED_TRACE(c.font);
        const DocumentFont* font = fontNamed(*read, c.font);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->pages, c.listed);
        ASSERT_TRUE(font->drawnOnPages);
        EXPECT_EQ(*font->drawnOnPages, c.drawn);
        EXPECT_EQ(font->invisibleOnPages, c.invisible);
    }
}

// Every place but a page's /Font a font may be named from, each drawn
// there; the form's default resources are on no page.
TEST(PdfFonts, ReadsFontsWhereverResourcesMayStand) {
    const Result<DocumentFonts> read = readPdfFonts((kPdfs / "resource-places.pdf").string());
    ASSERT_TRUE(read) << read.error();
    for (const char* name : {"PatternFont", "StateFont", "MaskFont", "DescendantName", "細明體"}) {
        SCOPED_TRACE(name);
        const DocumentFont* font = fontNamed(*read, name);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->pages, std::vector<int>{1});
        EXPECT_EQ(font->drawnOnPages, std::vector<int>{1});
        EXPECT_FALSE(font->placeholderName);
    }
    const DocumentFont* field = fontNamed(*read, "FormFieldFont");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->pages.empty());
    // Named by a resource key or a subset tag alone: placeholders for the
    // names inside their programs.
    for (const char* name : {"F11", "ABCDEE+"}) {
        SCOPED_TRACE(name);
        const DocumentFont* font = fontNamed(*read, name);
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(font->placeholderName);
        EXPECT_TRUE(font->program);
    }
}

std::string pdfOf(const std::vector<std::string>& objects, const std::string& root = "1 0 R") {
    std::string pdf = "%PDF-1.4\n";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        pdf += std::to_string(i + 1) + " 0 obj " + objects[i] + " endobj\n";
    }
    return pdf + "trailer << /Root " + root + " >>\n%%EOF\n";
}

std::string ref(std::size_t object) {
    return std::to_string(object) + " 0 R";
}

// qpdf walks a page tree recursively: 30,000 levels overflow its stack.
TEST(PdfFonts, APageTreeTooDeepIsAProblemNotACrash) {
    constexpr std::size_t kLevels = 30000;
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>"};
    for (std::size_t level = 0; level < kLevels; ++level) {
        objects.push_back("<< /Type /Pages /Kids [" + ref(objects.size() + 2) + "] /Count 1 >>");
    }
    objects.push_back("<< /Type /Page /Resources << /Font << /F << /Type /Font /Subtype /Type1 "
                      "/BaseFont /Times-Roman >> >> >> >>");
    const DocumentFonts read = readPdfFontsFromMemory(pdfOf(objects));
    ASSERT_FALSE(read.problems.empty());
    EXPECT_NE(read.problems.front().find("nested deeper"), std::string::npos)
        << read.problems.front();
}

// Forms within forms past the limit: said, not dropped in silence.
TEST(PdfFonts, FormsNestedTooDeepAreAProblem) {
    constexpr std::size_t kForms = 100;
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     "<< /Type /Page /Parent 2 0 R /Contents 4 0 R /Resources << "
                                     "/XObject << /X 5 0 R >> >> >>",
                                     "<< /Length 5 >> stream\n/X Do\nendstream"};
    for (std::size_t form = 0; form < kForms; ++form) {
        objects.push_back("<< /Type /XObject /Subtype /Form /Length 5 /Resources << /XObject << "
                          "/X " +
                          ref(objects.size() + 2) + " >> >> >> stream\n/X Do\nendstream");
    }
    objects.push_back("<< /Type /XObject /Subtype /Form /Length 0 >> stream\n\nendstream");
    const DocumentFonts read = readPdfFontsFromMemory(pdfOf(objects));
    ASSERT_FALSE(read.problems.empty());
    EXPECT_NE(read.problems.front().find("nested deeper"), std::string::npos)
        << read.problems.front();
}

// A form without resources of its own draws with those of the page that
// draws it: one form, two pages, two fonts.
TEST(PdfFonts, AFormWithoutResourcesDrawsWithEachPagesFonts) {
    const std::string form = "BT /F 12 Tf (A) Tj ET\n";
    const DocumentFonts read = readPdfFontsFromMemory(pdfOf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
         "<< /Type /Page /Parent 2 0 R /Resources 5 0 R /Contents 9 0 R >>",
         "<< /Type /Page /Parent 2 0 R /Resources 6 0 R /Contents 9 0 R >>",
         "<< /Font << /F 7 0 R >> /XObject << /X 10 0 R >> >>",
         "<< /Font << /F 8 0 R >> /XObject << /X 10 0 R >> >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
         "<< /Length 5 >> stream\n/X Do\nendstream",
         "<< /Type /XObject /Subtype /Form /Length " + std::to_string(form.size()) +
             " >> stream\n" + form + "endstream"}));
    const DocumentFont* times = fontNamed(read, "Times-Roman");
    const DocumentFont* courier = fontNamed(read, "Courier");
    ASSERT_NE(times, nullptr);
    ASSERT_NE(courier, nullptr);
    EXPECT_EQ(times->drawnOnPages, std::vector<int>{1});
    EXPECT_EQ(courier->drawnOnPages, std::vector<int>{2});
}

// An annotation's appearances by state (a check box's /On and /Off), its
// down appearance and an entry that is no stream: each state's form is
// listed and drawn, whichever state the box is in when it is opened.
TEST(PdfFonts, EachStateOfAnAnnotationsAppearanceIsListedAndDrawn) {
    const auto form = [](const std::string& font) {
        const std::string content = "BT /" + font + " 9 Tf (x) Tj ET\n";
        return "<< /Type /XObject /Subtype /Form /Length " + std::to_string(content.size()) +
               " /Resources << /Font << /" + font + " << /Type /Font /Subtype /Type1 /BaseFont /" +
               font + " >> >> >> >> stream\n" + content + "endstream";
    };
    const DocumentFonts read = readPdfFontsFromMemory(
        pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /Annots [<< /Subtype /Widget /AP << /N << /On 4 0 R "
               "/Off 5 0 R /Broken 7 >> /D 6 0 R /R 8 >> >>] >>",
               form("Courier"), form("Helvetica"), form("Symbol")}));
    for (const char* name : {"Courier", "Helvetica", "Symbol"}) {
        SCOPED_TRACE(name);
        const DocumentFont* font = fontNamed(read, name);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->pages, std::vector<int>{1});
        EXPECT_EQ(font->drawnOnPages, std::vector<int>{1});
    }
    EXPECT_EQ(read.fonts.size(), 3u);
}

// One program stream named by two fonts is inflated once: the second
// font shares the first's.
TEST(PdfFonts, AProgramSharedByFontsIsReadOnce) {
    const std::string program = "<< /Length 4 >> stream\n\0\1\0\0\nendstream";
    const DocumentFonts read = readPdfFontsFromMemory(
        pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /Resources << /Font << /A 4 0 R /B 5 0 R >> >> >>",
               "<< /Type /Font /Subtype /TrueType /BaseFont /First /FontDescriptor 6 0 R >>",
               "<< /Type /Font /Subtype /TrueType /BaseFont /Second /FontDescriptor 6 0 R >>",
               "<< /Type /FontDescriptor /FontFile2 7 0 R >>", program}));
    ASSERT_EQ(read.fonts.size(), 2u);
    EXPECT_TRUE(read.fonts[0].program);
    EXPECT_FALSE(read.fonts[1].program);
    EXPECT_EQ(read.fonts[1].sharesProgramWith, std::optional<std::size_t>(0));
}

struct KindCase {
    std::string name;
    std::string head;
    bool pdf;
};

std::ostream& operator<<(std::ostream& out, const KindCase& c) {
    return out << c.name;
}

class DocumentKind : public testing::TestWithParam<KindCase> {};

TEST_P(DocumentKind, IsRecognisedByContent) {
    const KindCase& c = GetParam();
    EXPECT_EQ(documentKindOf(c.head) == DocumentFormat::Pdf, c.pdf);
}

INSTANTIATE_TEST_SUITE_P(
    Heads, DocumentKind,
    testing::Values(KindCase{"PdfHeader", "%PDF-1.7\n", true},
                    KindCase{"PdfAfterJunk", std::string(1000, 'x') + "%PDF-1.4", true},
                    KindCase{"PdfTooLate", std::string(1020, 'x') + "%PDF-1.4", false},
                    KindCase{"Font", std::string("\0\1\0\0\0\x0b", 6), false},
                    KindCase{"Empty", "", false}),
    test::PrintedCaseName());

} // namespace
} // namespace quorvale::documents
