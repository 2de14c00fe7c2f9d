// SPDX-License-Identifier: MIT
// The reading of Type 1 fonts from their clear text against FreeType's
// reading of the same bytes: for every clear text of the table below, in
// each of the three forms a Type 1 font comes in (PFA with a binary or a
// hexadecimal encrypted part, PFB), both give the same report field for
// field, and the clear text is read without FreeType exactly where the
// table says so. The cases left to FreeType are those it reads otherwise
// than a plain reading would (an entry in the encrypted part, a Multiple
// Master font) and those it refuses (a degenerate matrix, an encoding code
// beyond the array, a stray parenthesis): read from the clear text, they
// would differ.

#include "fontfiles/face_reader.h"
#include "fontfiles/type1_font.h"
#include "reading_report.h"
#include "tests/fixtures/case_names.h"
#include "type1_builder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>

namespace quorvale {
namespace {

using type1::Entries;

const FaceReader& reader() {
    static const FaceReader reader = FaceReader::start().value();
    return reader;
}

std::optional<Type1FontNames> plainReading(const std::string& font) {
    return readType1FontNames(
        [&](std::uint64_t offset, std::size_t count) -> std::optional<std::string> {
            if (offset > font.size() || count > font.size() - offset) {
                return std::nullopt;
            }
            return font.substr(offset, count);
        },
        font.size());
}

std::string withEntries(std::function<void(Entries&)> edit) {
    Entries entries;
    edit(entries);
    return type1::clearTextWith(entries);
}

// The default clear text with `from` replaced by `to`.
std::string edited(std::string_view from, std::string_view to) {
    std::string text = type1::clearTextWith({});
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << "the clear text has no " << from;
        return text;
    }
    return text.replace(at, from.size(), to);
}

const std::string kDefaultPrivate = "dup /Private 8 dict dup begin\n";

struct ClearTextCase {
    std::string name;
    std::function<std::string()> clearText;
    bool plain = true;       // read without FreeType
    std::string family = {}; // the face's family, when plain; empty for no face
    std::string privateStart = kDefaultPrivate;
    // Left to FreeType as PFA only: a PFB font's segments say where its
    // encrypted part starts.
    bool plainAsPfb = plain;

    friend std::ostream& operator<<(std::ostream& out, const ClearTextCase& c) {
        return out << c.name;
    }
};

const std::vector<ClearTextCase>& clearTextCases() {
    static const std::vector<ClearTextCase> cases = {
        {"plain", [] { return type1::clearTextWith({}); }, true, "Builder Sans"},
        {"no FamilyName: the FontName",
         [] { return withEntries([](Entries& e) { e.familyName.clear(); }); }, true,
         "BuilderSans-Regular"},
        {"neither FamilyName nor FontName",
         [] {
             return withEntries([](Entries& e) {
                 e.familyName.clear();
                 e.fontName.clear();
             });
         }},
        {"an empty FamilyName",
         [] { return withEntries([](Entries& e) { e.familyName = "()"; }); }},
        {"a blank FamilyName",
         [] { return withEntries([](Entries& e) { e.familyName = "(  \t )"; }); }},
        {"a FamilyName given as a name",
         [] { return withEntries([](Entries& e) { e.familyName = "/BuilderName"; }); }, true,
         "BuilderName"},
        {"a FontName given as a string",
         [] {
             return withEntries([](Entries& e) {
                 e.familyName.clear();
                 e.fontName = "(Builder String)";
             });
         },
         true, "Builder String"},
        {"nested parentheses",
         [] { return withEntries([](Entries& e) { e.familyName = "(Builder (Old) Sans)"; }); },
         true, "Builder (Old) Sans"},
        {"escapes kept as written",
         [] {
             return withEntries([](Entries& e) {
                 e.familyName = R"((Builder \(Sans\) \251))";
                 e.notice = R"((Copyright \251 2026\nBuilder))";
             });
         },
         true, R"(Builder \(Sans\) \251)"},
        {"a NUL ends a string",
         [] {
             return withEntries(
                 [](Entries& e) { e.familyName = std::string("(Builder\0Sans)", 14); });
         },
         true, "Builder"},
        {"Latin-1 bytes",
         [] { return withEntries([](Entries& e) { e.familyName = "(Caf\xe9)"; }); }, true,
         "Caf\xc3\xa9"},
        {"a comment before the value",
         [] { return withEntries([](Entries& e) { e.familyName = "% family\n(Builder Noted)"; }); },
         true, "Builder Noted"},
        {"the last of two entries",
         [] {
             return edited("/FontInfo 9 dict dup begin\n",
                           "/FontInfo 9 dict dup begin\n/FamilyName (Earlier) readonly def\n");
         },
         true, "Builder Sans"},
        {"eexec inside a string and a comment",
         [] {
             return withEntries(
                 [](Entries& e) { e.notice = "(no eexec here) % nor eexec here\n"; });
         },
         true, "Builder Sans"},
        {"a brace after a string in a procedure, passed over as FreeType does",
         [] { return edited("currentdict end", "/Odd {(x)}} def\ncurrentdict end"); }, true,
         "Builder Sans"},
        {"a custom encoding",
         [] {
             return edited("/Encoding StandardEncoding def",
                           "/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\n"
                           "dup 32 /space put\ndup 65 /FamilyName put\nreadonly def");
         },
         true, "Builder Sans"},
        {"a line feed after eexec", [] { return edited("eexec\r", "eexec\n"); }, true,
         "Builder Sans"},
        {"CR LF after eexec", [] { return edited("eexec\r", "eexec\r\n"); }, true, "Builder Sans"},
        // Left to FreeType.
        {"a FamilyName in the encrypted part",
         [] { return type1::clearTextWith({}); },
         false,
         {},
         "/FamilyName (Hidden Sans) readonly def\n" + kDefaultPrivate},
        {"an encoding code beyond the array",
         [] {
             return edited("/Encoding StandardEncoding def",
                           "/Encoding 10 array\ndup 65 /A put\nreadonly def");
         },
         false},
        {"an encoding of names only",
         [] { return edited("/Encoding StandardEncoding def", "/Encoding [/a /b] def"); }, false},
        {"a degenerate FontMatrix",
         [] { return edited("[0.001 0 0 0.001 0 0]", "[0.001 0 0 0 0 0]"); }, false},
        {"a skewed FontMatrix",
         [] { return edited("[0.001 0 0 0.001 0 0]", "[0.001 0 0.0002 0.001 0 0]"); }, false},
        {"a FontBBox of three numbers",
         [] { return edited("{-50 -250 1000 900}", "{-50 -250 1000}"); }, false},
        {"a FamilyName given a number",
         [] { return withEntries([](Entries& e) { e.familyName = "12"; }); }, false},
        {"a Multiple Master font",
         [] {
             return edited("/PaintType 0 def", "/PaintType 0 def\n/BlendAxisTypes [/Weight] def");
         },
         false},
        {"a private dictionary in clear text",
         [] { return edited("/PaintType 0 def", "/PaintType 0 def\n/Private 8 dict def"); }, false},
        {"a FontType other than 1", [] { return edited("/FontType 1 def", "/FontType 3 def"); },
         false},
        {"a stray parenthesis", [] { return edited("currentdict end", ") currentdict end"); },
         false},
        {"a string never closed",
         [] { return withEntries([](Entries& e) { e.notice = "(never closed"; }); }, false},
        {"binary data in clear text",
         [] { return edited("currentdict end", "4 RD abcd\ncurrentdict end"); }, false},
        {"a line feed then a carriage return after eexec",
         [] { return edited("eexec\r", "eexec\n\r"); },
         false,
         {},
         kDefaultPrivate,
         true},
        {"no eexec", [] { return edited("currentfile eexec\r", "currentfile closefile\n"); },
         false},
    };
    return cases;
}

struct FormedCase {
    ClearTextCase clearText;
    type1::Form form;

    friend std::ostream& operator<<(std::ostream& out, const FormedCase& c) {
        static constexpr const char* kForms[] = {"pfa", "hex pfa", "pfb"};
        return out << c.clearText.name << " " << kForms[static_cast<int>(c.form)];
    }
};

std::vector<FormedCase> formedCases() {
    std::vector<FormedCase> cases;
    for (const ClearTextCase& clearText : clearTextCases()) {
        for (const type1::Form form :
             {type1::Form::PfaBinary, type1::Form::PfaHex, type1::Form::Pfb}) {
            cases.push_back({clearText, form});
        }
    }
    return cases;
}

class Type1ClearTextReading : public testing::TestWithParam<FormedCase> {};

TEST_P(Type1ClearTextReading, ReportsAsFreeTypeDoes) {
    const ClearTextCase& c = GetParam().clearText;
    const std::string font = type1::fontOf(c.clearText(), GetParam().form, c.privateStart);
    const FontFileReading reading = reader().readBytes(font);
    EXPECT_EQ(test::reportOfReading(reading, "font.t1"),
              test::reportOfReading(reader().readBytesWithFreeType(font), "font.t1"));
    const bool plain = GetParam().form == type1::Form::Pfb ? c.plainAsPfb : c.plain;
    EXPECT_EQ(plainReading(font).has_value(), plain);
    if (c.plain) {
        ASSERT_EQ(reading.faces.size(), c.family.empty() ? 0u : 1u)
            << testing::PrintToString(reading.problems);
        if (!c.family.empty()) {
            EXPECT_EQ(reading.faces[0].familyNames, std::vector<std::string>{c.family});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Type1ClearTextReading, testing::ValuesIn(formedCases()),
                         test::PrintedCaseName());

// A font cut short anywhere after its clear text, or with a byte of its
// segment headers changed, is left to FreeType, which says what is wrong.
TEST(Type1Font, DamagedFilesAreLeftToFreeType) {
    for (const type1::Form form : {type1::Form::PfaBinary, type1::Form::PfaHex, type1::Form::Pfb}) {
        const std::string font = type1::fontOf(type1::clearTextWith({}), form);
        ASSERT_TRUE(plainReading(font)) << static_cast<int>(form);
        const std::size_t clearEnd = type1::clearTextWith({}).size();
        // Up to the trailer, whose last line is what shows a PFA font whole.
        for (std::size_t cut = clearEnd; cut + 600 < font.size(); cut += 37) {
            const std::string truncated = font.substr(0, cut);
            EXPECT_FALSE(plainReading(truncated)) << static_cast<int>(form) << " cut at " << cut;
        }
    }
    std::string pfb = type1::fontOf(type1::clearTextWith({}), type1::Form::Pfb);
    pfb[pfb.size() - 1] = '\x04'; // no end segment
    EXPECT_FALSE(plainReading(pfb));
}

// The fixture fonts of make_type1_fonts.py, written apart from the face
// reader and its test's builder (with fontTools' eexec encryption), read
// from their files as the scan reads them.
struct FixtureCase {
    std::string file;
    bool plain;
    std::string family; // empty for no face
    std::string fullName;
    std::string problemStart = {}; // of the one problem, when there is no face

    friend std::ostream& operator<<(std::ostream& out, const FixtureCase& c) {
        return out << c.file;
    }
};

class Type1FixtureReading : public testing::TestWithParam<FixtureCase> {};

TEST_P(Type1FixtureReading, ReadsAsFreeTypeDoes) {
    const FixtureCase& c = GetParam();
    const std::string path = std::string(QUORVALE_TYPE1_FIXTURES) + "/" + c.file;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(bytes.empty()) << path;
    const FontFileReading reading = reader().readFile(path);
    EXPECT_EQ(test::reportOfReading(reading, path),
              test::reportOfReading(reader().readBytesWithFreeType(bytes), path));
    EXPECT_EQ(plainReading(bytes).has_value(), c.plain);
    if (c.family.empty()) {
        EXPECT_TRUE(reading.faces.empty());
        ASSERT_EQ(reading.problems.size(), 1u) << testing::PrintToString(reading.problems);
        EXPECT_TRUE(reading.problems[0].starts_with(c.problemStart)) << reading.problems[0];
        return;
    }
    ASSERT_EQ(reading.faces.size(), 1u) << testing::PrintToString(reading.problems);
    EXPECT_EQ(reading.faces[0].familyNames, std::vector<std::string>{c.family});
    EXPECT_EQ(reading.faces[0].fullName, c.fullName);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, Type1FixtureReading,
    testing::Values(
        FixtureCase{"plain.t1", true, "Quorvale Type One", "Quorvale Type One Regular"},
        FixtureCase{"plain-hex.pfa", true, "Quorvale Type One", "Quorvale Type One Regular"},
        FixtureCase{"plain.pfb", true, "Quorvale Type One", "Quorvale Type One Regular"},
        FixtureCase{"no-family-name.pfb", true, "QuorvaleNoFamily-Bold", "Quorvale No Family Bold"},
        FixtureCase{"family-in-encrypted-part.pfa", false, "Quorvale Hidden Family",
                    "Quorvale Type One Regular"},
        FixtureCase{"truncated.pfb", false, "", "", "not a font file"}),
    test::PrintedCaseName());

// The notice is the face's copyright, and its licence is recognised from it
// as from FreeType's reading.
TEST(Type1Font, TheNoticeIsTheCopyright) {
    const FontFileReading reading =
        reader().readFile(std::string(QUORVALE_TYPE1_FIXTURES) + "/plain.pfb");
    ASSERT_EQ(reading.faces.size(), 1u);
    EXPECT_EQ(reading.faces[0].evidence.copyright,
              "Copyright (c) 2026 Quorvale Fixtures. Free for any use, including commercial use.");
    EXPECT_EQ(reading.faces[0].postScriptName, "QuorvaleTypeOne-Regular");
}

} // namespace
} // namespace quorvale
