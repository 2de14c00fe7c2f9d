// SPDX-License-Identifier: MIT
// The class a font's file gives of its design: only what PANOSE and the
// family class say plainly, for the scripts the alternatives serve.

#include "catalogue/typeface_class.h"
#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quorvale {
namespace {

constexpr std::uint32_t kGb2312 = 1u << 18;
constexpr std::uint32_t kBig5 = 1u << 20;
constexpr std::uint32_t kLatin1 = 1u;

struct DesignCase {
    std::string name;
    std::array<std::uint8_t, 10> panose;
    std::uint16_t familyClass;
    std::array<std::uint32_t, 4> unicodeRange;
    std::uint32_t codePages;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const DesignCase& c) {
    return out << c.name;
}

class TypefaceClassOf : public testing::TestWithParam<DesignCase> {};

TEST_P(TypefaceClassOf, SaysOnlyWhatTheFileSaysPlainly) {
    const DesignCase& c = GetParam();
    EXPECT_EQ(typefaceClassOf({c.panose, c.familyClass, c.unicodeRange, c.codePages}), c.expected);
}

constexpr std::array<std::uint32_t, 4> kLatin = {1u, 0, 0, 0};
// Basic Latin, CJK ideographs (bit 59) and kana (49, 50).
constexpr std::array<std::uint32_t, 4> kCjk = {1u, (1u << 27) | (1u << 17) | (1u << 18), 0, 0};
constexpr std::array<std::uint32_t, 4> kArabic = {1u | (1u << 13), 0, 0, 0};
constexpr std::array<std::uint32_t, 4> kHangul = {1u, 1u << 24, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Designs, TypefaceClassOf,
    testing::Values(
        DesignCase{
            "latin_sans_by_panose", {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, 0, kLatin, kLatin1, "sans"},
        DesignCase{
            "latin_serif_by_panose", {2, 2, 6, 3, 5, 4, 5, 2, 3, 4}, 0, kLatin, kLatin1, "serif"},
        DesignCase{"latin_serif_by_family_class", {}, 0x0105, kLatin, kLatin1, "serif"},
        DesignCase{"latin_sans_by_family_class", {}, 0x0800, kLatin, kLatin1, "sans"},
        DesignCase{"both_agree", {2, 11, 5, 2, 2, 2, 2, 2, 2, 4}, 0x0801, kLatin, kLatin1, "sans"},
        DesignCase{"both_disagree", {2, 11, 5, 2, 2, 2, 2, 2, 2, 4}, 0x0205, kLatin, kLatin1, ""},
        DesignCase{"monospaced", {2, 11, 6, 9, 2, 2, 2, 2, 2, 4}, 0, kLatin, kLatin1, "mono"},
        DesignCase{"hand_written", {3, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, kLatin, kLatin1, "script"},
        DesignCase{"decorative", {4, 2, 0, 0, 0, 0, 0, 0, 0, 0}, 0, kLatin, kLatin1, "display"},
        DesignCase{"flared_is_neither", {2, 14, 5, 2, 2, 2, 2, 2, 2, 4}, 0, kLatin, kLatin1, ""},
        DesignCase{"no_fit", {2, 1, 6, 0, 3, 1, 1, 1, 1, 1}, 0, kLatin, kLatin1, ""},
        DesignCase{"nothing_set", {}, 0, kLatin, kLatin1, ""},
        DesignCase{"symbol", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x0C00, kLatin, 0, ""},
        DesignCase{"arabic_sans_gets_no_latin_class",
                   {2, 11, 6, 4, 2, 2, 2, 2, 2, 4},
                   0,
                   kArabic,
                   kLatin1,
                   ""},
        DesignCase{"hangul_sans_gets_no_latin_class",
                   {2, 11, 6, 0, 0, 1, 1, 1, 1, 1},
                   0,
                   kHangul,
                   kLatin1,
                   ""},
        DesignCase{"chinese_sans_is_hei",
                   {2, 11, 6, 0, 0, 0, 0, 0, 0, 0},
                   0,
                   kCjk,
                   kGb2312 | kLatin1,
                   "黑"},
        DesignCase{
            "chinese_serif_is_song", {2, 2, 4, 0, 0, 0, 0, 0, 0, 0}, 0, kCjk, kGb2312, "宋/明"},
        // Every ideograph is as wide: a CJK face marked monospaced is still
        // a sans or a serif.
        DesignCase{"chinese_sans_marked_monospaced",
                   {2, 11, 6, 9, 6, 1, 1, 1, 1, 1},
                   0,
                   kCjk,
                   kGb2312,
                   "黑"},
        DesignCase{"chinese_no_fit", {2, 1, 6, 0, 3, 1, 1, 1, 1, 1}, 0, kCjk, kGb2312, ""},
        DesignCase{
            "chinese_script_is_not_said", {3, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, kCjk, kGb2312, ""},
        DesignCase{
            "traditional_only_is_not_said", {2, 11, 6, 0, 0, 0, 0, 0, 0, 0}, 0, kCjk, kBig5, ""},
        DesignCase{
            "ideographs_without_gb2312", {2, 11, 6, 0, 0, 0, 0, 0, 0, 0}, 0, kCjk, kLatin1, ""}),
    test::PrintedCaseName());

struct FamilyCase {
    std::string name;
    std::vector<std::string> faceClasses;
    std::vector<std::string> names;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const FamilyCase& c) {
    return out << c.name;
}

class TypefaceClassOfFamily : public testing::TestWithParam<FamilyCase> {};

TEST_P(TypefaceClassOfFamily, TakesOnlyWhatAllFacesAndTheNamesAgreeOn) {
    EXPECT_EQ(typefaceClassOfFamily(GetParam().faceClasses, GetParam().names), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Families, TypefaceClassOfFamily,
    testing::Values(FamilyCase{"all_faces_agree", {"sans", "sans"}, {"Fixture Sans"}, "sans"},
                    FamilyCase{"faces_disagree", {"sans", "serif"}, {"Fixture"}, ""},
                    FamilyCase{"a_face_says_nothing", {"sans", ""}, {"Fixture"}, ""},
                    FamilyCase{"no_faces", {}, {"Fixture"}, ""},
                    FamilyCase{"song_named_song", {"宋/明"}, {"书宋", "Fixture Song"}, "宋/明"},
                    FamilyCase{"song_named_kai", {"宋/明"}, {"某某楷体"}, ""},
                    FamilyCase{"hei_romanised_kai", {"黑"}, {"FZKai-Z03S"}, ""},
                    FamilyCase{"hei_named_round", {"黑"}, {"Fixture Yuan Hei"}, ""},
                    FamilyCase{
                        "hei_named_hei", {"黑"}, {"文泉驿微米黑", "WenQuanYi Micro Hei"}, "黑"},
                    FamilyCase{"hei_named_sans", {"黑"}, {"Noto Sans CJK SC"}, "黑"},
                    // A Ming face whose PANOSE says sans.
                    FamilyCase{"hei_named_ming", {"黑"}, {"AR PL UMing CN"}, ""},
                    FamilyCase{"hei_unnamed", {"黑"}, {"Fixture CJK"}, ""},
                    FamilyCase{"song_hei_is_neither", {"黑"}, {"方正宋黑简体"}, ""},
                    // The names speak against a Chinese class only.
                    FamilyCase{"latin_sans_named_kai", {"sans"}, {"Kaiser Sans"}, "sans"}),
    test::PrintedCaseName());

} // namespace
} // namespace quorvale
