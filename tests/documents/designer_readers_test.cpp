// SPDX-License-Identifier: MIT
// The readers of designers' files over the fixtures of
// tests/fixtures/make_designer_documents.py, and over small inputs written
// here: recognition by content, the fonts of Photoshop type layers (a
// rasterised one's from the metadata alone), a type layer's engine data,
// IDML's font list, applied fonts and packed fonts, Illustrator PostScript's
// comments and findfont names, and the InDesign file named as unreadable.

#include "base/translation.h"
#include "documents/designer_documents.h"
#include "documents/document_kind.h"
#include "documents/document_reader.h"
#include "documents/illustrator_pdf.h"
#include "documents/photoshop_engine_data.h"
#include "documents/postscript_fonts.h"
#include "tests/fixtures/case_names.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>

namespace quorvale::documents {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(QUORVALE_DOCUMENT_FIXTURES);
const fs::path kDesigner = kFixtures / "designer";

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

DocumentFonts readFixture(const std::string& file) {
    Result<DocumentFonts> read = readDocumentFonts((kDesigner / file).string());
    EXPECT_TRUE(read) << file << ": " << read.error();
    return read ? std::move(*read) : DocumentFonts{};
}

const DocumentFont* fontNamed(const DocumentFonts& fonts, std::string_view name) {
    const auto found = std::find_if(fonts.fonts.begin(), fonts.fonts.end(),
                                    [&](const DocumentFont& font) { return font.name == name; });
    return found == fonts.fonts.end() ? nullptr : &*found;
}

std::vector<std::string> namesOf(const DocumentFonts& fonts) {
    std::vector<std::string> names;
    for (const DocumentFont& font : fonts.fonts) {
        names.push_back(font.name);
    }
    return names;
}

std::string usesOf(const DocumentFont& font) {
    std::string out;
    for (const FontUse& use : font.uses) {
        out += (out.empty() ? "" : "; ") + use.kind + " " + use.name +
               (use.rasterised ? " (rasterised)" : "");
    }
    return out;
}

// ------------------------------------------------------------ recognition

struct KindCase {
    std::string file; // under the document fixtures
    std::optional<DocumentFormat> format;
};

void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.file;
}

class DesignerKind : public testing::TestWithParam<KindCase> {};

TEST_P(DesignerKind, IsKnownByContent) {
    const KindCase& c = GetParam();
    EXPECT_EQ(documentKindOfFile((kFixtures / c.file).string()), c.format);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DesignerKind,
    testing::Values(KindCase{"designer/poster.psd", DocumentFormat::Psd},
                    KindCase{"designer/renamed-poster", DocumentFormat::Psd},
                    KindCase{"designer/poster.psb", DocumentFormat::Psb},
                    KindCase{"designer/brochure/brochure.idml", DocumentFormat::Idml},
                    KindCase{"designer/old-logo.ai", DocumentFormat::IllustratorPostScript},
                    KindCase{"designer/layout.indd", DocumentFormat::Indd},
                    // Read as a PDF; its reader tells it is Illustrator's.
                    KindCase{"designer/logo.ai", DocumentFormat::Pdf},
                    // The packed font is a font, not a document.
                    KindCase{"designer/brochure/Document fonts/simsun.ttf", std::nullopt},
                    KindCase{"office/theme-and-embedded.docx", DocumentFormat::Docx}),
    test::PrintedCaseName());

TEST(DesignerKind, NeedsMoreThanAnExtensionOrAPrefix) {
    EXPECT_EQ(designerKindOf(std::string_view("8BPS\0\3", 6)), std::nullopt)
        << "an unknown Photoshop version";
    EXPECT_EQ(designerKindOf("%!PS-Adobe-3.0\n%%Creator: dvips\n"), std::nullopt)
        << "PostScript that is not Illustrator's";
    EXPECT_EQ(designerKindOf("%!PS-Adobe-2.0\r%%Creator:Adobe Illustrator(TM) 3.2\r"),
              DocumentFormat::IllustratorPostScript);
}

// ---------------------------------------------------------------- Photoshop

TEST(PhotoshopFonts, ReadsEachTypeLayerAndTheRasterisedOneFromItsMetadata) {
    const DocumentFonts fonts = readFixture("poster.psd");
    EXPECT_EQ(fonts.format, DocumentFormat::Psd);
    EXPECT_TRUE(fonts.problems.empty());
    // The font for invisible marks and the font no style run chooses are
    // in the font set but set no text.
    EXPECT_EQ(namesOf(fonts),
              (std::vector<std::string>{"SimSun", "NotoSansCJKsc-Regular", "HYQiHei-50S"}));
    const DocumentFont* headline = fontNamed(fonts, "SimSun");
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(usesOf(*headline), "layer Headline");
    EXPECT_TRUE(headline->neededToOpen);
    EXPECT_FALSE(headline->embedded);
    EXPECT_EQ(headline->type, "TrueType") << "from the metadata's font list";
    const DocumentFont* price = fontNamed(fonts, "NotoSansCJKsc-Regular");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(usesOf(*price), "layer Price") << "two runs, one font, one use";
    EXPECT_NE(std::find(price->otherNames.begin(), price->otherNames.end(), "Noto Sans CJK SC"),
              price->otherNames.end());
    const DocumentFont* rasterised = fontNamed(fonts, "HYQiHei-50S");
    ASSERT_NE(rasterised, nullptr);
    EXPECT_EQ(usesOf(*rasterised), "layer Old title (rasterised)");
    EXPECT_FALSE(rasterised->neededToOpen);
    EXPECT_EQ(rasterised->nameSource, "the XMP fonts list");
}

TEST(PhotoshopFonts, ReadsTheLargeDocumentForm) {
    const DocumentFonts fonts = readFixture("poster.psb");
    EXPECT_EQ(fonts.format, DocumentFormat::Psb);
    EXPECT_TRUE(fonts.problems.empty());
    ASSERT_EQ(namesOf(fonts), std::vector<std::string>{"SimSun"});
    EXPECT_EQ(usesOf(fonts.fonts[0]), "layer 大标题") << "the Unicode layer name";
}

TEST(PhotoshopFonts, ClaimsNoRasterisedLayerWhereTheLayersCouldNotBeRead) {
    const DocumentFonts fonts = readFixture("truncated.psd");
    ASSERT_EQ(fonts.problems.size(), 1U);
    EXPECT_NE(fonts.problems[0].find("layer and mask information"), std::string::npos);
    // The metadata still names the fonts; which layers set them is unknown.
    EXPECT_EQ(fonts.fonts.size(), 3U);
    for (const DocumentFont& font : fonts.fonts) {
        EXPECT_TRUE(font.uses.empty()) << font.name;
        EXPECT_TRUE(font.neededToOpen) << font.name;
    }
}

TEST(PhotoshopFonts, EveryCutOfAFileIsReadWithoutACrash) {
    const std::string poster = bytesOf(kDesigner / "poster.psd");
    // Up to the merged image (its compression code and 2 x 2 RGB pixels),
    // which is never read.
    const std::size_t imageData = 2 + 3 * 2 * 2;
    for (std::size_t size = 0; size < poster.size() - imageData; size += 7) {
        const DocumentFonts fonts = readDesignerDocumentFromMemory(
            std::string_view(poster).substr(0, size), DocumentFormat::Psd);
        EXPECT_FALSE(fonts.problems.empty()) << "cut at " << size;
    }
}

// Photoshop files damaged where a reader could go wrong, written here.
struct DamagedCase {
    std::string name;
    std::string bytes;
    std::string problem; // a part of the one problem expected
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

std::string header(char version) {
    return std::string("8BPS\0", 5) + version + std::string(6, '\0') +
           std::string("\0\3\0\0\0\2\0\0\0\2\0\x08\0\3", 14);
}

const std::string kNoResources(8, '\0'); // no colour mode data, no image resources

class DamagedPhotoshop : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedPhotoshop, SaysWhatIsWrongAndReadsNoFont) {
    const DamagedCase& c = GetParam();
    const DocumentFonts fonts = readDesignerDocumentFromMemory(c.bytes, DocumentFormat::Psd);
    ASSERT_EQ(fonts.problems.size(), 1U);
    EXPECT_NE(fonts.problems[0].find(c.problem), std::string::npos) << fonts.problems[0];
    EXPECT_TRUE(fonts.fonts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPhotoshop,
    testing::Values(
        DamagedCase{"unknown_version", header('\3'), "version 3 is unknown"},
        DamagedCase{"colour_mode_data_past_the_end",
                    header('\1') + std::string("\xFF\xFF\xFF\xF0", 4), "colour mode data"},
        DamagedCase{"a_resource_past_its_section",
                    header('\1') + std::string(4, '\0') + std::string("\0\0\0\x10", 4) + "8BIM" +
                        std::string("\x04\x24\0\0\0\0\x7F\xFF", 8) + std::string(8, '\0'),
                    "image resource"},
        DamagedCase{"more_layers_than_photoshop_allows",
                    header('\1') + kNoResources + std::string("\0\0\0\x06\0\0\0\x02\x7F\xFF", 10),
                    "more than Photoshop allows"},
        DamagedCase{"a_layer_record_past_its_section",
                    header('\1') + kNoResources + std::string("\0\0\0\x08\0\0\0\x04\0\1\0\0", 12),
                    "layer record 1 of 1"},
        DamagedCase{"a_large_document_length_past_the_end",
                    header('\2') + kNoResources +
                        std::string("\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8),
                    "layer and mask information"}),
    test::PrintedCaseName());

// A type layer's engine data, in the text engine's notation.
struct EngineCase {
    std::string name;
    std::string data;
    std::vector<std::string> fonts;
    bool damaged = false;
};

void PrintTo(const EngineCase& c, std::ostream* out) {
    *out << c.name;
}

class EngineData : public testing::TestWithParam<EngineCase> {};

TEST_P(EngineData, GivesTheFontsItsRunsSet) {
    const EngineCase& c = GetParam();
    const EngineDataFonts fonts = fontsOfEngineData(c.data);
    EXPECT_EQ(fonts.fonts, c.fonts);
    EXPECT_EQ(!fonts.problem.empty(), c.damaged) << fonts.problem;
}

const std::string kFontSet = "/ResourceDict << /FontSet [ << /Name (AdobeInvisFont) >> "
                             "<< /Name (SimSun) >> << /Name (Arial\\)MT) >> ] "
                             "/StyleSheetSet [ << /StyleSheetData << /Font 2 >> >> ] "
                             "/TheNormalStyleSheet 0 >>";

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineData,
    testing::Values(
        EngineCase{"runs_choose_by_index",
                   "<< /EngineDict << /StyleRun << /RunArray [ << /StyleSheet << "
                   "/StyleSheetData << /Font 1 >> >> >> ] >> >> " +
                       kFontSet + " >>",
                   {"SimSun"}},
        EngineCase{"a_run_without_a_font_takes_the_normal_sheets",
                   "<< /EngineDict << /StyleRun << /RunArray [ << /StyleSheet << "
                   "/StyleSheetData << /FontSize 12 >> >> >> ] >> >> " +
                       kFontSet + " >>",
                   {"Arial)MT"}},
        EngineCase{"without_runs_every_font_but_the_invisible_one",
                   "<< " + kFontSet + " >>",
                   {"SimSun", "Arial)MT"}},
        EngineCase{"utf16_names",
                   std::string("<< /ResourceDict << /FontSet [ << /Name (\xFE\xFF\x5B\x8B\x4F\x53) "
                               ">> ] >> >>"),
                   {"宋体"}},
        EngineCase{
            "an_unterminated_string", "<< /ResourceDict << /FontSet [ << /Name (SimSun", {}, true},
        EngineCase{"nesting_past_any_text_engine",
                   "<< /A " + std::string(5000, '[') + std::string(5000, ']') + " >>",
                   {},
                   true},
        EngineCase{"no_font_set", "<< /EngineDict << >> >>", {}, true}),
    test::PrintedCaseName());

// ----------------------------------------------------------------- InDesign

TEST(IdmlFonts, ReadsTheFontListWhatAppliesEachAndThePackedFonts) {
    const DocumentFonts fonts = readFixture("brochure/brochure.idml");
    EXPECT_EQ(fonts.format, DocumentFormat::Idml);
    EXPECT_TRUE(fonts.problems.empty());
    struct Expected {
        std::string name, status, uses, type;
    };
    const Expected expected[] = {
        // The composite font applies both of its entries.
        {"方正兰亭细黑_GBK", "missing", "story u1d4", "TrueType"},
        {"方正兰亭黑_GBK", "installed", "story u1d4", "TrueType"},
        {"SimSun", "installed", "table in story u2e0", "TrueType"},
        {"Minion Pro", "installed", "story u1d4; paragraph style Body", "OpenType (CFF)"},
        {"Minion Pro Bold", "installed", "", "OpenType (CFF)"},
        {"Courier New", "", "paragraph style Caption", ""},
        {"Document fonts/simsun.ttf", "", "", "TrueType"},
    };
    ASSERT_EQ(fonts.fonts.size(), std::size(expected));
    for (std::size_t i = 0; i < fonts.fonts.size(); ++i) {
        const DocumentFont& font = fonts.fonts[i];
        EXPECT_EQ(font.name, expected[i].name);
        EXPECT_EQ(font.recordedStatus, expected[i].status) << font.name;
        EXPECT_EQ(usesOf(font), expected[i].uses) << font.name;
        EXPECT_EQ(font.type, expected[i].type) << font.name;
        EXPECT_FALSE(font.embedded) << font.name;
    }
    const DocumentFont* listedOnly = fontNamed(fonts, "Minion Pro Bold");
    ASSERT_NE(listedOnly, nullptr);
    EXPECT_NE(listedOnly->nameSource.find("no story or style applies it"), std::string::npos);
    EXPECT_FALSE(listedOnly->used) << "listed in Fonts.xml, applied nowhere";
    const DocumentFont* simsun = fontNamed(fonts, "SimSun");
    ASSERT_NE(simsun, nullptr);
    EXPECT_TRUE(simsun->used);
    EXPECT_NE(std::find(simsun->otherNames.begin(), simsun->otherNames.end(), "SimSun Regular"),
              simsun->otherNames.end());
    const DocumentFont* packed = fontNamed(fonts, "Document fonts/simsun.ttf");
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed->packagedFile, "Document fonts/simsun.ttf");
    EXPECT_TRUE(packed->program && !packed->program->empty());
}

TEST(IdmlFonts, ADamagedPackageIsAProblemNotAFailure) {
    std::string idml = bytesOf(kDesigner / "brochure/brochure.idml");
    const DocumentFonts whole = readDesignerDocumentFromMemory(idml, DocumentFormat::Idml);
    EXPECT_EQ(whole.fonts.size(), 6U) << "no packed folder beside bytes in memory";
    idml.resize(idml.size() / 2);
    const DocumentFonts cut = readDesignerDocumentFromMemory(idml, DocumentFormat::Idml);
    EXPECT_EQ(cut.format, DocumentFormat::Idml);
    ASSERT_FALSE(cut.problems.empty());
    EXPECT_TRUE(cut.fonts.empty());
}

// Why a package cannot be opened, whole sentences in each language where
// a person reads them; the zip library's own words after them stay as
// they are.
TEST(IdmlFonts, APackageThatCannotBeOpenedSaysSoInTheReadersLanguage) {
    std::string idml = bytesOf(kDesigner / "brochure/brochure.idml");
    idml.resize(idml.size() / 2);
    const DocumentFonts cut = readDesignerDocumentFromMemory(idml, DocumentFormat::Idml);
    ASSERT_EQ(cut.problems.size(), 1U);
    const std::pair<MessageLanguage, std::string_view> cases[] = {
        {MessageLanguage::English,
         "it cannot be opened as an IDML file: not a readable zip archive: "},
        {MessageLanguage::SimplifiedChinese, "无法作为 IDML 文件打开：不是可读取的 zip 压缩包："},
        {MessageLanguage::TraditionalChinese, "無法作為 IDML 檔案開啟：不是可讀取的 zip 壓縮檔："}};
    for (const auto& [language, start] : cases) {
        setMessageLanguage(language);
        const std::string line = translatedLine(cut.problems.front());
        EXPECT_TRUE(line.starts_with(start)) << line;
    }
    setMessageLanguage(MessageLanguage::English);
}

TEST(InDesignDocument, IsNamedAsUnreadableWithTheAdvice) {
    const DocumentFonts fonts = readFixture("layout.indd");
    EXPECT_EQ(fonts.format, DocumentFormat::Indd);
    EXPECT_TRUE(fonts.fonts.empty());
    ASSERT_EQ(fonts.problems.size(), 1U);
    EXPECT_NE(fonts.problems[0].find("export it from InDesign as IDML"), std::string::npos);
}

// -------------------------------------------------------------- Illustrator

TEST(IllustratorFonts, APdfPartIsReadAsAPdfAndSaysItIsIllustrators) {
    const DocumentFonts fonts = readFixture("logo.ai");
    EXPECT_EQ(fonts.format, DocumentFormat::Illustrator);
    EXPECT_EQ(namesOf(fonts), std::vector<std::string>{"SimSun"});
    EXPECT_EQ(fonts.fonts[0].pages, std::vector<int>{1});
    EXPECT_TRUE(isIllustratorPdf(bytesOf(kDesigner / "logo.ai")));
    EXPECT_FALSE(isIllustratorPdf(bytesOf(kFixtures / "pdf/clean.pdf")));
    Result<DocumentFonts> other = readDocumentFonts((kFixtures / "pdf/clean.pdf").string());
    ASSERT_TRUE(other);
    EXPECT_EQ(other->format, DocumentFormat::Pdf);
}

struct PostScriptCase {
    std::string name;
    std::string text;
    // "name: source" for each font, "+" after the name where it is embedded.
    std::vector<std::string> fonts;
};

void PrintTo(const PostScriptCase& c, std::ostream* out) {
    *out << c.name;
}

class PostScriptFonts : public testing::TestWithParam<PostScriptCase> {};

TEST_P(PostScriptFonts, NamesEachFontAndWhereItsNameWasRead) {
    const PostScriptCase& c = GetParam();
    const DocumentFonts fonts = readPostScriptFonts(c.text);
    std::vector<std::string> got;
    for (const DocumentFont& font : fonts.fonts) {
        got.push_back(font.name + (font.embedded ? "+" : "") + ": " + font.nameSource);
    }
    EXPECT_EQ(got, c.fonts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PostScriptFonts,
    testing::Values(
        PostScriptCase{"continued_comment",
                       "%!PS-Adobe-3.0\n%%DocumentFonts: Helvetica Times-Bold\n%%+ SimSun\n",
                       {"Helvetica: the %%DocumentFonts comment",
                        "Times-Bold: the %%DocumentFonts comment",
                        "SimSun: the %%DocumentFonts comment"}},
        PostScriptCase{"a_continuation_after_another_comment_names_nothing",
                       "%!PS-Adobe-3.0\n%%Title: (x)\n%%+ NotAFont\n",
                       {}},
        PostScriptCase{"resources_of_other_types_are_not_fonts",
                       "%%DocumentNeededResources: procset AI5 1.0 0\n%%+ font Courier\n",
                       {"Courier: the %%DocumentNeededResources comment"}},
        PostScriptCase{"atend_then_the_trailer",
                       "%%DocumentFonts: (atend)\r%%EndComments\r%%Trailer\r"
                       "%%DocumentFonts: Palatino-Roman\r",
                       {"Palatino-Roman: the %%DocumentFonts comment"}},
        PostScriptCase{"supplied_and_embedded",
                       "%%DocumentSuppliedResources: font Logo-Face\n"
                       "%%BeginResource: font Logo-Face\n%%EndResource\n",
                       {"Logo-Face+: the %%DocumentSuppliedResources comment, an embedded font "
                        "(%%BeginResource)"}},
        PostScriptCase{"findfont_literals_only",
                       "/Futura-Book findfont 12 scalefont setfont\n"
                       "//Immediate findfont\nname findfont\n",
                       {"Futura-Book: a findfont call"}},
        PostScriptCase{"gbk_name", "/\xCB\xCE\xCC\xE5 findfont\n", {"宋体: a findfont call"}}),
    test::PrintedCaseName());

} // namespace
} // namespace quorvale::documents
