// SPDX-License-Identifier: MIT
// The audit of designers' files: the problems each font of the fixtures has,
// a font packed beside an IDML package no longer missing on the printer's
// machine (and missing again without the package), a rasterised layer's
// font needing a licence but not needed to open the file. (The free
// alternatives the scan offers them are in the goldens.)

#include "audit/document_audit.h"
#include "catalogue/licence_database.h"
#include "documents/document_reader.h"
#include "fontfiles/face_reader.h"
#include "tests/fixtures/temporary_folder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace quorvale {
namespace {

namespace fs = std::filesystem;

const fs::path kDesigner = fs::path(QUORVALE_DOCUMENT_FIXTURES) / "designer";

AuditedDocument audited(const fs::path& path) {
    static const FaceReader reader = FaceReader::start().value();
    Result<documents::DocumentFonts> read = documents::readDocumentFonts(path.string());
    EXPECT_TRUE(read) << read.error();
    return read ? auditDocument(path.string(), std::move(*read), reader, LicenceDatabase::builtIn())
                : unreadableDocument(path.string(), read.error());
}

// "name: code, code" for each font, in the document's order.
std::vector<std::string> problemsOf(const AuditedDocument& document) {
    std::vector<std::string> out;
    for (const AuditedDocumentFont& font : document.fonts) {
        std::string line = font.font.name + ":";
        for (const FontProblem& problem : font.problems) {
            line += " " + std::string(problemCode(problem.code));
        }
        out.push_back(line);
    }
    return out;
}

const AuditedDocumentFont* fontNamed(const AuditedDocument& document, std::string_view name) {
    const auto found =
        std::find_if(document.fonts.begin(), document.fonts.end(),
                     [&](const AuditedDocumentFont& font) { return font.font.name == name; });
    return found == document.fonts.end() ? nullptr : &*found;
}

TEST(DesignerAudit, PhotoshopFontsNeedLicencesAndARasterisedOneIsNotNeededToOpen) {
    const AuditedDocument document = audited(kDesigner / "poster.psd");
    EXPECT_EQ(problemsOf(document), (std::vector<std::string>{"SimSun: needs-licence not-embedded",
                                                              "NotoSansCJKsc-Regular: not-embedded",
                                                              "HYQiHei-50S: needs-licence"}));
    const AuditedDocumentFont* simsun = fontNamed(document, "SimSun");
    ASSERT_NE(simsun, nullptr);
    EXPECT_EQ(simsun->audited.recordName, "SimSun");
    EXPECT_EQ(simsun->audited.place, Place::Licensed) << "宋体's record";
    // Not in the database is unknown, never free.
    const AuditedDocumentFont* noto = fontNamed(document, "NotoSansCJKsc-Regular");
    ASSERT_NE(noto, nullptr);
    EXPECT_EQ(noto->audited.place, Place::Unlisted);
}

TEST(DesignerAudit, IdmlFontsWithTheirRecordedStatusAndThePackedFont) {
    const AuditedDocument document = audited(kDesigner / "brochure/brochure.idml");
    EXPECT_EQ(problemsOf(document),
              (std::vector<std::string>{
                  "方正兰亭细黑_GBK: needs-licence not-embedded missing",
                  // Not in the database, but from a commercial foundry.
                  "方正兰亭黑_GBK: needs-licence not-embedded",
                  // Packed for the printer: not missing there, still licensed.
                  "SimSun: needs-licence",
                  "Minion Pro: not-embedded",
                  "Minion Pro Bold: not-embedded",
                  "Courier New: not-embedded",
                  "Document fonts/simsun.ttf: needs-licence",
              }));
    const AuditedDocumentFont* simsun = fontNamed(document, "SimSun");
    ASSERT_NE(simsun, nullptr);
    EXPECT_EQ(simsun->font.packagedFile, "Document fonts/simsun.ttf");
    const AuditedDocumentFont* packed = fontNamed(document, "Document fonts/simsun.ttf");
    ASSERT_NE(packed, nullptr);
    EXPECT_TRUE(packed->programRead) << "read as the scan reads a font file";
    EXPECT_EQ(packed->audited.recordName, "SimSun");
    const AuditedDocumentFont* gbk = fontNamed(document, "方正兰亭细黑_GBK");
    ASSERT_NE(gbk, nullptr);
    EXPECT_EQ(gbk->audited.place, Place::Licensed);
}

TEST(DesignerAudit, WithoutItsPackageTheFontIsMissingAgain) {
    const test::TemporaryFolder folder;
    fs::copy_file(kDesigner / "brochure/brochure.idml", folder.path() / "brochure.idml");
    const AuditedDocument document = audited(folder.path() / "brochure.idml");
    const AuditedDocumentFont* simsun = fontNamed(document, "SimSun");
    ASSERT_NE(simsun, nullptr);
    EXPECT_FALSE(simsun->font.packagedFile);
    EXPECT_NE(std::find_if(simsun->problems.begin(), simsun->problems.end(),
                           [](const FontProblem& problem) {
                               return problem.code == DocumentProblem::NotEmbedded;
                           }),
              simsun->problems.end());
    EXPECT_EQ(fontNamed(document, "Document fonts/simsun.ttf"), nullptr);
}

TEST(DesignerAudit, AnInDesignFileIsUnreadable) {
    const AuditedDocument document = audited(kDesigner / "layout.indd");
    EXPECT_FALSE(document.opened);
    ASSERT_EQ(document.problems.size(), 1U);
    EXPECT_EQ(document.problems[0].code, DocumentProblem::Unreadable);
    EXPECT_TRUE(document.hasProblems());
}

// What a designer's file says of a font (where it is used, what was
// recorded, whether it is packed or only rasterised) never changes the
// database's word on it, and each of its problems follows from exactly one
// of those facts: over every combination of the facts below, for fonts the
// database lists as needing a licence, as free, and not at all.
TEST(DesignerAudit, WhatTheFileSaysNeverMakesAFontFree) {
    static const FaceReader reader = FaceReader::start().value();
    const std::pair<const char*, Place> names[] = {{"宋体", Place::Licensed},
                                                   {"方正兰亭细黑_GBK", Place::Licensed},
                                                   {"Helvetica", Place::Licensed},
                                                   {"Quorvale Unlisted", Place::Unlisted}};
    const char* statuses[] = {"", "installed", "missing", "substituted"};
    for (const auto& [name, place] : names) {
        for (const char* status : statuses) {
            for (const bool packed : {false, true}) {
                for (const bool needed : {true, false}) {
                    for (const bool embedded : {false, true}) {
                        documents::DocumentFonts read;
                        read.format = documents::DocumentFormat::Idml;
                        documents::DocumentFont font;
                        font.name = name;
                        font.recordedStatus = status;
                        font.neededToOpen = needed;
                        font.embedded = embedded;
                        font.uses.push_back({"layer", "Title", !needed});
                        if (packed) {
                            font.packagedFile = "Document fonts/x.ttf";
                        }
                        read.fonts.push_back(font);
                        const AuditedDocument document = auditDocument(
                            "x.idml", std::move(read), reader, LicenceDatabase::builtIn());
                        ASSERT_EQ(document.fonts.size(), 1U);
                        const AuditedDocumentFont& audited = document.fonts[0];
                        const auto has = [&](DocumentProblem code) {
                            return std::any_of(
                                audited.problems.begin(), audited.problems.end(),
                                [&](const FontProblem& problem) { return problem.code == code; });
                        };
                        const std::string what = std::string(name) + " status=" + status +
                                                 " packed=" + std::to_string(packed) +
                                                 " needed=" + std::to_string(needed) +
                                                 " embedded=" + std::to_string(embedded);
                        EXPECT_EQ(audited.audited.place, place) << what;
                        EXPECT_EQ(has(DocumentProblem::NeedsLicence), place == Place::Licensed)
                            << what;
                        EXPECT_EQ(has(DocumentProblem::NotEmbedded), !embedded && !packed && needed)
                            << what;
                        EXPECT_EQ(has(DocumentProblem::RecordedMissing),
                                  std::string(status) == "missing" ||
                                      std::string(status) == "substituted")
                            << what;
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace quorvale
