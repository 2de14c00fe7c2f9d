// SPDX-License-Identifier: MIT
// Text normalised for matching: what a reader sees as the same words comes
// out the same, and each byte still traces back to where the source wrote it.

#include "text/normalised_text.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

struct NormalisedCase {
    std::string name;
    std::string source;
    std::string text;
    bool lookAlike = false;
};

std::ostream& operator<<(std::ostream& out, const NormalisedCase& c) {
    return out << c.name;
}

class Normalised : public testing::TestWithParam<NormalisedCase> {};

TEST_P(Normalised, ReadsAsThePlainWords) {
    const NormalisedCase& c = GetParam();
    const NormalisedText normalised = normalisedForMatching(c.source);
    EXPECT_EQ(normalised.text, c.text);
    EXPECT_EQ(normalised.lookAlikeAt != std::string::npos, c.lookAlike);
    ASSERT_EQ(normalised.origin.size(), normalised.text.size() + 1);
    EXPECT_EQ(normalised.origin.back(), c.source.size());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Normalised,
    testing::Values(
        NormalisedCase{"CaseFolded", "Personal Use ONLY", "personal use only"},
        NormalisedCase{"FullWidthLetters", "ＮＯＮ－ＣＯＭＭＥＲＣＩＡＬ", "non-commercial"},
        NormalisedCase{"SoftHyphenZeroWidthAndBidiMarksRemoved",
                       "Non\u00ADcom\u200Bmer\u200Ecial\u2060", "noncommercial"},
        NormalisedCase{"EverySpaceOneBlank", " Not\u00A0for\u3000commercial \n\t use ",
                       "not for commercial use"},
        NormalisedCase{"TypographicQuotesAndHyphens",
                       "\u201CFont Software\u201D non\u2010commercial",
                       "\"font software\" non-commercial"},
        NormalisedCase{"ComposedAccents", "Cafe\u0301", "caf\u00E9"},
        NormalisedCase{"ChineseUnchanged", "仅供个人使用", "仅供个人使用"},
        NormalisedCase{"NotUtf8",
                       "a\xFF"
                       "b",
                       "a\uFFFDb"},
        NormalisedCase{"CyrillicLetterInALatinWord", "Personal use \u043Enly",
                       "personal use \u043Enly", true},
        NormalisedCase{"GreekLetterInALatinWord", "N\u03BFncommercial", "n\u03BFncommercial", true},
        NormalisedCase{"CyrillicWordsBesideLatinOnes",
                       "OFL: \u043B\u0438\u0446\u0435\u043D\u0437\u0438\u044F",
                       "ofl: \u043B\u0438\u0446\u0435\u043D\u0437\u0438\u044F"}),
    [](const auto& row) { return row.param.name; });

TEST(Normalised, EachByteTracesBackToItsSource) {
    const std::string source = "A\u00ADB\u00A0\u00A0C";
    const NormalisedText normalised = normalisedForMatching(source);
    ASSERT_EQ(normalised.text, "ab c");
    EXPECT_EQ(normalised.origin[0], 0u); // A
    EXPECT_EQ(normalised.origin[1], 3u); // B, after the two-byte soft hyphen
    EXPECT_EQ(normalised.origin[2], 4u); // the first no-break space
    EXPECT_EQ(normalised.origin[3], source.find('C'));
}

} // namespace
} // namespace quorvale
