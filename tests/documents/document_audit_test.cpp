// SPDX-License-Identifier: MIT
// The audit of a document's fonts: which problems each fixture font has,
// that a program without its name and OS/2 tables is never taken for free,
// and which paths of a command line are documents.

#include "audit/document_audit.h"
#include "audit/document_inputs.h"
#include "audit/installed_permissions.h"
#include "catalogue/licence_database.h"
#include "documents/document_reader.h"
#include "fontfiles/face_reader.h"
#include "tests/fixtures/case_names.h"
#include "tests/fixtures/document_readers.h"
#include "tests/fixtures/temporary_folder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>

namespace quorvale {
namespace {

namespace fs = std::filesystem;

const fs::path kPdfs = fs::path(QUORVALE_DOCUMENT_FIXTURES) / "pdf";
const fs::path kFixtureFonts =
    fs::path(QUORVALE_DOCUMENT_FIXTURES) / ".." / ".." / "cli" / "fixtures" / "fonts";

const FaceReader& faceReader() {
    static const FaceReader reader = FaceReader::start().value();
    return reader;
}

// The fixture fonts stand for the installed ones: a program without a
// permission of its own takes it from the one of its name there.
AuditedDocument audited(const std::string& file, bool fontsInstalled = true) {
    InstalledPermissions installed({kFixtureFonts.string()}, {}, faceReader());
    const PermissionLookup lookup = [&](const FontFamily& names) { return installed.find(names); };
    const std::string path = (kPdfs / file).string();
    Result<documents::DocumentFonts> read = documents::readDocumentFonts(path);
    EXPECT_TRUE(read) << read.error();
    return read ? auditDocument(path, std::move(*read), faceReader(), LicenceDatabase::builtIn(),
                                fontsInstalled ? lookup : PermissionLookup())
                : unreadableDocument(path, read.error());
}

std::vector<std::string> codesOf(const std::vector<FontProblem>& problems) {
    std::vector<std::string> codes;
    for (const FontProblem& problem : problems) {
        codes.emplace_back(problemCode(problem.code));
    }
    return codes;
}

const AuditedDocumentFont* fontNamed(const AuditedDocument& document, const std::string& name) {
    for (const AuditedDocumentFont& font : document.fonts) {
        if (font.font.name == name) {
            return &font;
        }
    }
    return nullptr;
}

struct ProblemCase {
    std::string file;
    std::string font;
    std::vector<std::string> problems;
};

std::ostream& operator<<(std::ostream& out, const ProblemCase& c) {
    return out << fs::path(c.file).stem().string() << " " << c.font;
}

class DocumentFontProblems : public testing::TestWithParam<ProblemCase> {};

TEST_P(DocumentFontProblems, AreTheOnesItHas) {
    const ProblemCase& c = GetParam();
    const AuditedDocument document = audited(c.file);
    const AuditedDocumentFont* font = fontNamed(document, c.font);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(codesOf(font->problems), c.problems);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DocumentFontProblems,
    testing::Values(
        // Known to the database through its program's family name; its
        // fsType (0x0102) forbids embedding and subsetting.
        ProblemCase{
            "subsets.pdf",
            "ArialMT",
            {"needs-licence", "declared-restricted", "restricted-embedding", "no-subsetting"}},
        ProblemCase{"subsets.pdf", "QuorvaleFixtureDemo", {"declared-restricted"}},
        // Named QuorvaleBitmapOnly, but its program is Quorvale Fixture Serif.
        ProblemCase{"subsets.pdf", "Quorvale Fixture Serif", {"bitmap-only"}},
        ProblemCase{"subsets.pdf", "QuorvaleFixtureSerif", {}},
        // A bare CFF program has no OS/2 table: the installed font's is read.
        ProblemCase{"subsets.pdf", "SourceHanSansCN-Regular", {}},
        // No installed font of its name: the permission cannot be checked.
        ProblemCase{"subsets.pdf", "CairoStripped", {"permission-unchecked"}},
        // Its subset lost the OS/2 table, as LibreOffice's do; the installed
        // Arial forbids embedding and subsetting it.
        ProblemCase{"shared-resources.pdf",
                    "ArialMT",
                    {"needs-licence", "restricted-embedding", "no-subsetting"}},
        // Named by a resource key alone, and a PDF that calls SimSun's
        // program Arial: both are SimSun, which needs a licence.
        ProblemCase{"resource-places.pdf", "SimSun", {"needs-licence"}},
        ProblemCase{"resource-places.pdf", "Quorvale Fixture Serif", {}},
        ProblemCase{"legacy-names.pdf", "宋体", {"needs-licence", "not-embedded"}},
        ProblemCase{"legacy-names.pdf", "黑体,Bold", {"needs-licence", "not-embedded"}},
        ProblemCase{"legacy-names.pdf", "Courier", {"not-embedded"}},
        ProblemCase{"legacy-names.pdf", "FixtureGlyphs", {}}),
    test::PrintedCaseName());

// cairo's subsets carry no name or OS/2 table: nothing is declared, so
// the licence is unknown and the embedding permission not known.
TEST(DocumentAudit, AProgramWithoutItsTablesIsNeverFree) {
    const AuditedDocument document = audited("subsets.pdf");
    const AuditedDocumentFont* stripped = fontNamed(document, "CairoStripped");
    ASSERT_NE(stripped, nullptr);
    EXPECT_TRUE(stripped->programRead);
    EXPECT_EQ(stripped->audited.place, Place::Unlisted);
    EXPECT_EQ(declaredVerdict(stripped->audited.font), LicenceVerdict::Unknown);
    ASSERT_TRUE(stripped->audited.font.evidence);
    EXPECT_FALSE(stripped->audited.font.evidence->fsType);
    EXPECT_TRUE(anyUnlistedDocumentFontAtMost({document}, LicenceVerdict::Unknown));
}

TEST(DocumentAudit, APermissionFoundInstalledSaysWhereFrom) {
    const AuditedDocument document = audited("shared-resources.pdf");
    const AuditedDocumentFont* arial = fontNamed(document, "ArialMT");
    ASSERT_NE(arial, nullptr);
    ASSERT_TRUE(arial->installedPermission);
    EXPECT_EQ(fs::path(arial->installedPermission->file).filename(), "arial.ttf");
    EXPECT_EQ(arial->fsType(), std::optional<std::uint16_t>(0x0102));

    // Nowhere to look: never silence.
    const AuditedDocument unchecked = audited("shared-resources.pdf", false);
    const AuditedDocumentFont* alone = fontNamed(unchecked, "ArialMT");
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(codesOf(alone->problems),
              (std::vector<std::string>{"needs-licence", "permission-unchecked"}));
}

// A Type 1 program (/FontFile) never carried a permission: nothing was
// lost, and nothing is to be checked.
TEST(DocumentAudit, AType1ProgramHasNoPermissionToCheck) {
    const std::string path = (kPdfs / "subsets.pdf").string();
    Result<documents::DocumentFonts> read = documents::readDocumentFonts(path);
    ASSERT_TRUE(read) << read.error();
    for (documents::DocumentFont& font : read->fonts) {
        if (font.name == "CairoStripped") {
            font.type = "Type 1";
        }
    }
    const AuditedDocument document =
        auditDocument(path, std::move(*read), faceReader(), LicenceDatabase::builtIn());
    const AuditedDocumentFont* font = fontNamed(document, "CairoStripped");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->problems.empty()) << codesOf(font->problems).front();
}

// The program's names, when the document gives only a placeholder or
// another font's name; the document's name is kept beside them.
TEST(DocumentAudit, TheProgramsNamesAreTheFontsIdentity) {
    const AuditedDocument document = audited("resource-places.pdf");
    std::vector<std::optional<std::string>> documentNames;
    for (const AuditedDocumentFont& font : document.fonts) {
        if (font.font.name == "SimSun") {
            documentNames.push_back(font.documentName);
            EXPECT_EQ(font.audited.recordName, "SimSun");
        }
        EXPECT_NE(font.font.name, "F11");
        EXPECT_NE(font.font.name, "ABCDEE+");
    }
    EXPECT_EQ(documentNames, (std::vector<std::optional<std::string>>{"Arial", std::nullopt}));
}

TEST(DocumentAudit, AnUnreadableDocumentHasTheReason) {
    const AuditedDocument document = audited("encrypted-password.pdf");
    EXPECT_FALSE(document.opened);
    ASSERT_EQ(codesOf(document.problems), std::vector<std::string>{"unreadable"});
    EXPECT_NE(document.problems.front().reason.find("password"), std::string::npos);
    EXPECT_TRUE(document.hasProblems());
}

TEST(DocumentAudit, ACleanDocumentHasNoProblems) {
    const AuditedDocument document = audited("clean.pdf");
    EXPECT_TRUE(document.opened);
    EXPECT_EQ(document.fonts.size(), 2u);
    EXPECT_FALSE(document.hasProblems());
}

AuditedDocument auditedOffice(const std::string& file) {
    static const FaceReader reader = FaceReader::start().value();
    const std::string path = (fs::path(QUORVALE_DOCUMENT_FIXTURES) / file).string();
    Result<documents::DocumentFonts> read = documents::readDocumentFonts(path);
    EXPECT_TRUE(read) << read.error();
    return read ? auditDocument(path, std::move(*read), reader, LicenceDatabase::builtIn())
                : unreadableDocument(path, read.error());
}

// An embedded free font whose font-table entry gives Arial as its
// alternative name is not taken for Arial; the table's unused Arial entry
// is no font of the document.
TEST(DocumentAudit, AnAlternativeNameIsShownNotLicensed) {
    const AuditedDocument document = auditedOffice("office/font-table.docx");
    // The fixture embeds Fixture Sans's program under the name Liberation
    // Sans: the program's names are the font's, the document's is said.
    const auto liberation =
        std::find_if(document.fonts.begin(), document.fonts.end(),
                     [](const auto& font) { return font.documentName == "Liberation Sans"; });
    ASSERT_NE(liberation, document.fonts.end());
    EXPECT_EQ(liberation->font.name, "Fixture Sans");
    EXPECT_EQ(liberation->font.aliases, std::vector<std::string>{"Arial"});
    EXPECT_TRUE(liberation->programRead);
    EXPECT_EQ(codesOf(liberation->problems), std::vector<std::string>{});
    EXPECT_EQ(fontNamed(document, "Arial"), nullptr);
    EXPECT_EQ(fontNamed(document, "Times New Roman"), nullptr);
}

// A package whose main part is missing, or whose content could not be
// read, is not opened: it can never pass as using no fonts.
TEST(DocumentAudit, AnOfficeFileWithoutItsContentIsNotOpened) {
    for (const char* file : {"office/no-main-part.docx", "office/not-a-package.docx",
                             "office/bomb.docx", "opendocument/no-content.odt"}) {
        SCOPED_TRACE(file);
        const AuditedDocument document = auditedOffice(file);
        EXPECT_FALSE(document.opened);
        EXPECT_TRUE(document.hasProblems());
    }
}

// A document is recognised by its content whatever its name; a folder
// given without an option is searched for both kinds.
TEST(ScanPaths, SortsDocumentsFromFontsByContent) {
    const test::TemporaryFolder folder;
    const fs::path disguised = folder.path() / "report.ttf";
    fs::copy_file(kPdfs / "clean.pdf", disguised);
    const fs::path site = folder.path() / "site";
    fs::create_directories(site / "deep");
    fs::copy_file(kPdfs / "page-three.pdf", site / "deep" / "brochure.bin");
    fs::copy_file(kPdfs / "clean.pdf", site / "notes.pdf.ttf"); // named like a font: a font
    const fs::path font = fs::path(QUORVALE_DOCUMENT_FIXTURES) / ".." / ".." / "cli" / "fixtures" /
                          "fonts" / "unlisted.ttf";

    const SortedPaths sorted = sortScanPaths({disguised.string(), site.string(), font.string()}, {},
                                             test::linkedDocumentReaders());
    EXPECT_EQ(
        sorted.documents,
        (std::vector<std::string>{disguised.string(), (site / "deep" / "brochure.bin").string()}));
    EXPECT_EQ(sorted.fontPaths, (std::vector<std::string>{site.string(), font.string()}));

    // --documents takes a file whatever it holds, and only documents from
    // a folder.
    const SortedPaths onlyDocuments =
        sortScanPaths({}, {font.string(), site.string()}, test::linkedDocumentReaders());
    EXPECT_EQ(onlyDocuments.documents,
              (std::vector<std::string>{font.string(), (site / "deep" / "brochure.bin").string()}));
    EXPECT_TRUE(onlyDocuments.fontPaths.empty());
}

// The readers are asked only for a zip archive, whose entries say whether it
// is a document: sorting fonts never needs them. Readers that cannot be had
// leave an archive a document, whose reading then says why.
TEST(ScanPaths, AsksTheReadersOnlyForZipArchives) {
    const test::TemporaryFolder folder;
    const fs::path fonts =
        fs::path(QUORVALE_DOCUMENT_FIXTURES) / ".." / ".." / "cli" / "fixtures" / "fonts";
    const fs::path office = fs::path(QUORVALE_DOCUMENT_FIXTURES) / "office";
    const fs::path plainZip = folder.path() / "fonts.zip";
    fs::copy_file(office / "not-a-package.docx", plainZip);
    int asked = 0;
    const DocumentReaders missing = [&asked]() -> Result<const documents::DocumentModule*> {
        ++asked;
        return Failure{"cannot read documents: documents.so: not there"};
    };
    const std::vector<std::string> given{(fonts / "unlisted.ttf").string(),
                                         (fonts / "source-han").string(),
                                         (kPdfs / "clean.pdf").string()};
    const SortedPaths fontsAndPdf = sortScanPaths(given, {}, missing);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(fontsAndPdf.documents, (std::vector<std::string>{given[2]}));

    const std::vector<std::string> archives{(office / "free-fonts.docx").string(),
                                            plainZip.string()};
    EXPECT_EQ(sortScanPaths(archives, {}, missing).documents, archives);
    EXPECT_EQ(asked, 2);
    // With readers, an archive that is no document is left to the fonts.
    const SortedPaths read = sortScanPaths(archives, {}, test::linkedDocumentReaders());
    EXPECT_EQ(read.documents, (std::vector<std::string>{archives[0]}));
    EXPECT_EQ(read.fontPaths, (std::vector<std::string>{archives[1]}));
}

} // namespace
} // namespace quorvale
