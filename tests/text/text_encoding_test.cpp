// SPDX-License-Identifier: MIT
#include "tests/fixtures/case_names.h"
#include "text/text_encoding.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

using namespace std::string_literals;

struct Utf16Case {
    std::string bytes;
    std::string utf8;
};

std::ostream& operator<<(std::ostream& out, const Utf16Case& c) {
    return out << testing::PrintToString(c.bytes);
}

class Utf16Table : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Table, DecodesBigEndianUtf16) {
    EXPECT_EQ(utf8FromUtf16Be(GetParam().bytes), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Names, Utf16Table,
    testing::Values(Utf16Case{"\0A\0r\0i\0a\0l"s, "Arial"}, Utf16Case{"\x5b\x8b\x4f\x53", "宋体"},
                    // A pair of surrogates is one character beyond the BMP.
                    Utf16Case{"\xD8\x40\xDC\x0B", "\xF0\xA0\x80\x8B"},
                    // Unpaired surrogates and an odd last byte are damage, not text.
                    Utf16Case{"\xD8\x40\0A"s, "\xEF\xBF\xBD"
                                              "A"},
                    Utf16Case{"\xDC\x0B", "\xEF\xBF\xBD"}, Utf16Case{"\0A\0"s, "A\xEF\xBF\xBD"},
                    Utf16Case{"", ""}),
    test::PrintedCaseName());

TEST(MacRoman, DecodesTheHighHalf) {
    EXPECT_EQ(utf8FromMacRoman("Caf\x8E"), "Café");
    EXPECT_EQ(utf8FromMacRoman("\xA9\xDB\xF0"), "©€\xEF\xA3\xBF"); // © € Apple logo
}

struct ValidityCase {
    std::string text;
    bool valid;
};

std::ostream& operator<<(std::ostream& out, const ValidityCase& c) {
    return out << testing::PrintToString(c.text);
}

class Utf8Validity : public testing::TestWithParam<ValidityCase> {};

TEST_P(Utf8Validity, AcceptsOnlyShortestFormScalarValues) {
    EXPECT_EQ(isValidUtf8(GetParam().text), GetParam().valid)
        << testing::PrintToString(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Utf8Validity,
                         testing::Values(ValidityCase{"Arial", true},
                                         ValidityCase{"微软雅黑", true},
                                         ValidityCase{"\xF0\x9F\x98\x80", true},
                                         ValidityCase{"\xC3\x28", false},     // bad continuation
                                         ValidityCase{"\xE5\xAE", false},     // cut short
                                         ValidityCase{"\xC0\xAF", false},     // overlong
                                         ValidityCase{"\xED\xA0\x80", false}, // surrogate
                                         ValidityCase{"\xF4\x90\x80\x80", false}, // past U+10FFFF
                                         ValidityCase{"\xFF", false}),
                         test::PrintedCaseName());

TEST(ControlCharacters, NeverReachAReport) {
    EXPECT_EQ(asOneLineField("Evil\x1B[2J Font"), "Evil\xEF\xBF\xBD[2J Font");
    EXPECT_EQ(asOneLineField("a\xC2\x9B"
                             "b"),
              "a\xEF\xBF\xBD"
              "b"); // C1 CSI
    EXPECT_EQ(asOneLineField("line one\r\n\tline two"), "line one line two");
    EXPECT_EQ(asOneLineField("bad \xFF byte"), "bad \xEF\xBF\xBD byte");
    EXPECT_EQ(asOneLineField("思源黑体"), "思源黑体");
}

TEST(ControlCharacters, InFileNamesEveryOneIsReplaced) {
    // A line break in a file name must not become a blank that reads as
    // part of the name, nor a new line of output.
    EXPECT_EQ(withBreaksAndControlCharactersReplaced("a\nb\tc\x07.ttf"), "a\xEF\xBF\xBD"
                                                                         "b\xEF\xBF\xBD"
                                                                         "c\xEF\xBF\xBD.ttf");
    EXPECT_EQ(withBreaksAndControlCharactersReplaced("x\xC2\x85y\xFF"),
              "x\xEF\xBF\xBDy\xEF\xBF\xBD");
    EXPECT_EQ(withBreaksAndControlCharactersReplaced("fonts/思源黑体.ttf"), "fonts/思源黑体.ttf");
}

TEST(ControlCharacters, FoundInNamesC0C1AndDelButNotTab) {
    EXPECT_TRUE(containsControlCharacter("Evil\x1B[2J"));
    EXPECT_TRUE(containsControlCharacter("a\x7F"));
    EXPECT_TRUE(containsControlCharacter("a\xC2\x9B"
                                         "b")); // C1 CSI
    EXPECT_FALSE(containsControlCharacter("a\tb"));
    EXPECT_FALSE(containsControlCharacter("a\xC2\xA0"
                                          "b")); // no-break space
}

TEST(LicenceTexts, KeepTheirLinesAndLoseTheirControls) {
    EXPECT_EQ(withLineBreaksKept("Line one\r\nLine two\rLine\tthree\x1B[2J"),
              "Line one\nLine two\nLine\tthree\xEF\xBF\xBD[2J");
}

TEST(LicenceTexts, SafeWithLineBreaksOnlyWhenNothingWouldBeReplaced) {
    EXPECT_TRUE(isSafeWithLineBreaks("Line one\nLine\ttwo 思源"));
    EXPECT_TRUE(isSafeWithLineBreaks(""));
    for (const std::string_view unsafe : {"a\r\nb", "a\x1B[2J", "a\x7F", "a\xC2\x85", "a\xFF"}) {
        EXPECT_FALSE(isSafeWithLineBreaks(unsafe)) << unsafe;
        EXPECT_NE(withLineBreaksKept(unsafe), unsafe);
    }
}

TEST(LicenceTexts, OnOneLineEveryRunOfSpaceIsOneBlank) {
    EXPECT_EQ(asOneLineText("  Free for\r\n\t commercial\x0B use.\n"),
              "Free for commercial\xEF\xBF\xBD use.");
    EXPECT_EQ(asOneLineText("a \x1B[2J\xC2\x9B\x7F\xFF b"),
              "a \xEF\xBF\xBD[2J\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD b");
    EXPECT_EQ(asOneLineText(" \r\n\t"), "");
    EXPECT_EQ(asOneLineText("思源黑体"), "思源黑体");
}

} // namespace
} // namespace quorvale
