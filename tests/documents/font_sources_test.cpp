// SPDX-License-Identifier: MIT
// What the readers make of the places fonts hide: Office's obfuscation of
// embedded fonts, the Embedded OpenType wrapper, CSS font values, and the
// fonts Office fields and header codes name.

#include "documents/css_fonts.h"
#include "documents/font_program.h"
#include "documents/office_uses.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quorvale::documents {
namespace {

std::string sfntStart(std::size_t size) {
    std::string program("\0\1\0\0", 4);
    for (std::size_t i = 4; i < size; ++i) {
        program.push_back(static_cast<char>(i * 7));
    }
    return program;
}

TEST(OfficeObfuscation, XorsTheFirst32BytesWithTheGuidsBytesLastFirst) {
    const std::string zeros(40, '\0');
    const Result<std::string> hidden =
        deobfuscateOfficeFont(zeros, "{00112233-4455-6677-8899-AABBCCDDEEFF}");
    ASSERT_TRUE(hidden.ok()) << hidden.error();
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>((*hidden)[i]); };
    EXPECT_EQ(byte(0), 0xFF);
    EXPECT_EQ(byte(1), 0xEE);
    EXPECT_EQ(byte(15), 0x00);
    EXPECT_EQ(byte(16), 0xFF);
    EXPECT_EQ(byte(31), 0x00);
    EXPECT_EQ(hidden->substr(32), std::string(8, '\0'));
}

TEST(OfficeObfuscation, HidingTwiceGivesTheFontBackWithOrWithoutBracesAndInEitherCase) {
    const std::string program = sfntStart(100);
    const Result<std::string> hidden =
        deobfuscateOfficeFont(program, "{8C5F2A3B-1D4E-4F60-9A7B-0C1D2E3F4A5B}");
    ASSERT_TRUE(hidden.ok());
    EXPECT_NE(*hidden, program);
    const Result<std::string> revealed =
        deobfuscateOfficeFont(*hidden, "8c5f2a3b-1d4e-4f60-9a7b-0c1d2e3f4a5b");
    ASSERT_TRUE(revealed.ok());
    EXPECT_EQ(*revealed, program);
}

TEST(OfficeObfuscation, RefusesAKeyThatIsNotAGuidAndAProgramTooShortToHide) {
    for (const char* key :
         {"", "{}", "{8C5F2A3B-1D4E-4F60-9A7B-0C1D2E3F4A}",
          "{8C5F2A3B-1D4E-4F60-9A7B-0C1D2E3F4A5G}", "{8C5F2A3B-1D4E-4F60-9A7B-0C1D2E3F4A5B00}"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(deobfuscateOfficeFont(sfntStart(64), key).ok());
    }
    EXPECT_FALSE(
        deobfuscateOfficeFont(sfntStart(31), "{8C5F2A3B-1D4E-4F60-9A7B-0C1D2E3F4A5B}").ok());
}

// An Embedded OpenType wrapper with no names, around `font`.
std::string wrapper(const std::string& font, std::uint32_t flags) {
    std::string header(84, '\0');
    const auto put32 = [&](std::size_t offset, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i) {
            header[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    put32(0, static_cast<std::uint32_t>(header.size() + font.size()));
    put32(4, static_cast<std::uint32_t>(font.size()));
    put32(8, 0x00020001);
    put32(12, flags);
    header[34] = 0x4C;
    header[35] = 0x50;
    return header + font;
}

TEST(EmbeddedOpenType, UnwrapsThePlainAndTheXoredFontAndRefusesACompressedOne) {
    const std::string font = sfntStart(60);
    EXPECT_EQ(*unwrapEmbeddedOpenType(font), font);
    EXPECT_EQ(*unwrapEmbeddedOpenType(wrapper(font, 0)), font);
    std::string xored = font;
    for (char& c : xored) {
        c = static_cast<char>(c ^ 0x50);
    }
    EXPECT_EQ(*unwrapEmbeddedOpenType(wrapper(xored, 0x10000000)), font);

    const Result<std::string> compressed = unwrapEmbeddedOpenType(wrapper(font, 0x4));
    ASSERT_FALSE(compressed.ok());
    EXPECT_NE(compressed.error().find("MicroType Express"), std::string::npos);

    std::string lying = wrapper(font, 0);
    lying[4] = '\xFF'; // a font larger than the wrapper
    EXPECT_FALSE(unwrapEmbeddedOpenType(lying).ok());
    EXPECT_FALSE(unwrapEmbeddedOpenType(std::string(200, 'x')).ok());
}

struct FamilyCase {
    std::string css;
    std::vector<std::string> families;
};

TEST(CssFonts, NamesTheFamiliesOfFontFamilyAndFontDeclarationsButNoGenericFamily) {
    const FamilyCase cases[] = {
        {"font-family: 'Noto Sans SC', Arial, sans-serif", {"Noto Sans SC", "Arial"}},
        {"font-family: Helvetica   Neue, \"Serif\", serif !important", {"Helvetica Neue", "Serif"}},
        {"font-family: var(--body), -apple-system, system-ui, inherit", {}},
        {"font-family: \"A, B\", C", {"A, B", "C"}},
        {"font-family: '\\5B8B\\4F53', \\5FAE\\8F6F\\96C5\\9ED1 , \\\"Q\\\"",
         {"宋体", "微软雅黑", "\"Q\""}},
        {"FONT-FAMILY:Tahoma", {"Tahoma"}},
        {"font: italic bold 12px/30px Georgia, serif", {"Georgia"}},
        {"font: 1.2em / 1.5 'Fira Sans', Arial", {"Fira Sans", "Arial"}},
        {"font: small-caps x-large \"宋体\"", {"宋体"}},
        {"font: caption", {}},
        {"color: red; font-weight: bold", {}},
        // As a browser reads them: escapes in the property's name, "!
        // important" however spaced, a line height after a spaced slash,
        // custom properties (set after their use, chained, or missing with
        // a fallback).
        {"font-f\\61mily: Escaped", {"Escaped"}},
        {"font-family: Loud ! IMPORTANT", {"Loud"}},
        {"font: 12px/ 1.5 Spaced, serif", {"Spaced"}},
        {"font: 12px / 1.5 Both", {"Both"}},
        {"font-family: var(--b); --a: 'Set Late'; --b: var(--a), Arial", {"Set Late", "Arial"}},
        {"font-family: var(--missing, Fallback Face)", {"Fallback Face"}},
        {"font-family: var(--loop); --loop: var(--loop)", {}},
        {"--Case: Upper; font-family: var(--case, Lower)", {"Lower"}},
        // Separators and parentheses inside strings and nested functions
        // neither split a list nor close a var().
        {"font-family: var(--missing, \"Odd ) Name\", Arial)", {"Odd ) Name", "Arial"}},
        {"font-family: var(--missing, var(--none, 'Deep, Down')), Last", {"Deep, Down", "Last"}},
        {"font-family: 'Semi; Colon'; color: red", {"Semi; Colon"}},
        {"font-family: \"Esc\\\"aped; Name\", Next", {"Esc\"aped; Name", "Next"}},
        {"font-family: var(--unclosed, Rest", {"Rest"}},
    };
    for (const FamilyCase& familyCase : cases) {
        SCOPED_TRACE(familyCase.css);
        EXPECT_EQ(familiesOfDeclarations(familyCase.css), familyCase.families);
    }
}

// Each property refers to the next twice: twelve levels over 2,000
// characters expand to 8 MB (and a few more to gigabytes). The expansion
// stops, and says so.
TEST(CssFonts, CustomPropertiesThatDoubleAtEachLevelStop) {
    std::string css = "p { font-family: var(--p0) }\n";
    for (int level = 0; level < 12; ++level) {
        css += "--p" + std::to_string(level) + ": var(--p" + std::to_string(level + 1) +
               ") var(--p" + std::to_string(level + 1) + ");\n";
    }
    css += "--p12: \"" + std::string(2000, 'x') + "\";\n";
    const CssFonts fonts = readStyleSheet(css);
    ASSERT_EQ(fonts.problems.size(), 1U);
    EXPECT_NE(fonts.problems[0].find("var()"), std::string::npos);
}

TEST(CssFonts, ReadsImportsAndTheCharset) {
    const CssFonts fonts =
        readStyleSheet("@charset \"GBK\";\n@import url(\"a.css\") screen;\n"
                       "@IMPORT 'b.css';\n@import url(c.css);\np { color: red }");
    EXPECT_EQ(fonts.imports, (std::vector<std::string>{"a.css", "b.css", "c.css"}));
    EXPECT_EQ(fonts.charset, "gbk");
}

TEST(CssFonts, ReadsFontFaceRulesAnywhereAndIgnoresComments) {
    const CssFonts fonts = readStyleSheet(
        "/* @font-face { font-family: Hidden; src: url(hidden.woff) } */\n"
        "@media screen { @font-face { font-family: 'Brand'; src: local(Brand Regular),"
        " url(\"data:font/woff2;base64,d09GMg==\") format('woff2'), url(brand.woff?x=1;y=2) } }\n"
        "@font-face { src: url(nameless.woff) }\n"
        "a:hover { font-family: Brand, \"Other } Face\"; content: '{' }\n"
        "p { font-family: Last }");
    ASSERT_EQ(fonts.faces.size(), 1U);
    EXPECT_EQ(fonts.faces[0].family, "Brand");
    ASSERT_EQ(fonts.faces[0].sources.size(), 3U);
    EXPECT_EQ(fonts.faces[0].sources[0].local, "Brand Regular");
    EXPECT_EQ(fonts.faces[0].sources[1].url, "data:font/woff2;base64,d09GMg==");
    EXPECT_EQ(fonts.faces[0].sources[2].url, "brand.woff?x=1;y=2");
    EXPECT_EQ(fonts.families, (std::vector<std::string>{"Brand", "Other } Face", "Last"}));
}

// OpenDocument styles give fonts as CSS font lists: quoted, and with
// fallbacks after the first.
TEST(OpenDocumentFonts, FamilyValuesAreFontLists) {
    EXPECT_EQ(familiesOfValue("'Liberation Serif'"), std::vector<std::string>{"Liberation Serif"});
    EXPECT_EQ(familiesOfValue(" \"宋体\" "), std::vector<std::string>{"宋体"});
    EXPECT_EQ(familiesOfValue("'SimSun', serif"), std::vector<std::string>{"SimSun"});
    EXPECT_EQ(familiesOfValue("\"Fixture Mincho\", 'MS Mincho'"),
              (std::vector<std::string>{"Fixture Mincho", "MS Mincho"}));
}

struct FieldCase {
    std::string instruction;
    std::string font;
};

TEST(OfficeFields, ASymbolFieldNamesTheFontOfItsFSwitch) {
    const FieldCase cases[] = {
        {" SYMBOL 61623 \\f \"Wingdings\" \\s 10 ", "Wingdings"},
        {"SYMBOL 183 \\f Symbol", "Symbol"},
        {"symbol 40 \\F \"Fixture \\\"Quoted\\\" Face\" \\h", "Fixture \"Quoted\" Face"},
        {"SYMBOL 40 \\s 12 \\f\"Webdings\"", "Webdings"},
        {"SYMBOL 40", ""},
        {"SYMBOLS 40 \\f Symbol", ""},
        {"MERGEFIELD Name \\f Symbol", ""},
        {"", ""},
    };
    for (const FieldCase& field : cases) {
        SCOPED_TRACE(field.instruction);
        EXPECT_EQ(symbolFieldFont(field.instruction), field.font);
    }
}

struct HeaderCase {
    std::string text;
    std::vector<std::string> fonts;
};

TEST(OfficeFields, ASpreadsheetHeaderNamesFontsWithItsCodes) {
    const HeaderCase cases[] = {
        {"&C&\"SimSun,Bold\"&12Title", {"SimSun"}},
        {"&L&\"-,Italic\"Page &P&R&\"Tahoma,Regular\"&D", {"Tahoma"}},
        {"&&\"Not a code\" &\"Arial\"", {"Arial"}},
        {"&\"Unclosed", {}},
        {"plain text", {}},
    };
    for (const HeaderCase& header : cases) {
        SCOPED_TRACE(header.text);
        EXPECT_EQ(headerFooterFonts(header.text), header.fonts);
    }
}

} // namespace
} // namespace quorvale::documents
