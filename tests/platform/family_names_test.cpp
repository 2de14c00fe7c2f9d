// SPDX-License-Identifier: MIT
#include "platform/family_names.h"
#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

const FaceNames kSimSun{{"SimSun", "en"}, {"宋体", "zh-cn"}};
const FaceNames kMingLiU{{"MingLiU", "en"}, {"細明體", "zh-tw"}};
const FaceNames kTahoma{{"Tahoma", "en"}};

struct LanguageCase {
    const char* language;
    std::vector<FontFamily> expected;
};

std::ostream& operator<<(std::ostream& out, const LanguageCase& c) {
    return out << (*c.language != '\0' ? c.language : "no language");
}

class ListedNameByLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ListedNameByLanguage, PrefersTheUsersLanguage) {
    EXPECT_EQ(familiesFromFaces({kTahoma, kSimSun, kMingLiU}, GetParam().language),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    FamilyNames, ListedNameByLanguage,
    // The families come in the order of their first faces: a list sorts them.
    ::testing::Values(
        LanguageCase{"en", {{"Tahoma", {}}, {"SimSun", {"宋体"}}, {"MingLiU", {"細明體"}}}},
        // The exact tag wins; the same primary language is the next best.
        LanguageCase{"zh-cn", {{"Tahoma", {}}, {"宋体", {"SimSun"}}, {"細明體", {"MingLiU"}}}},
        LanguageCase{"zh-TW", {{"Tahoma", {}}, {"宋体", {"SimSun"}}, {"細明體", {"MingLiU"}}}},
        // No name in the language: the first family name.
        LanguageCase{"de", {{"Tahoma", {}}, {"SimSun", {"宋体"}}, {"MingLiU", {"細明體"}}}},
        LanguageCase{"", {{"Tahoma", {}}, {"SimSun", {"宋体"}}, {"MingLiU", {"細明體"}}}}),
    test::PrintedCaseName());

TEST(FamilyNames, FacesOfOneFamilyAndCaseVariantsMergeIntoOneEntry) {
    const std::vector<FaceNames> faces{
        {{"Fixture Sans", "en"}},
        {{"FIXTURE SANS", "en"}},
        {{"HYQihei 50S", "en"}, {"HYQihei 50S Regular", "en"}},
        {{"HYQihei 50S", "en"}, {"HYQihei 50S Bold", "en"}},
        {},
        {{"", "en"}},
    };
    EXPECT_EQ(familiesFromFaces(faces, "en"),
              (std::vector<FontFamily>{
                  // A spelling that differs only in A-Z case is no other name.
                  {"Fixture Sans", {}},
                  {"HYQihei 50S", {"HYQihei 50S Regular", "HYQihei 50S Bold"}},
              }));
}

TEST(FamilyNames, FamiliesWhoseListedNamesCoincideMerge) {
    // Two fonts that both call themselves 宋体 on a Chinese desktop.
    const std::vector<FaceNames> faces{kSimSun, {{"Song Alt", "en"}, {"宋体", "zh-cn"}}};
    EXPECT_EQ(familiesFromFaces(faces, "zh-cn"),
              (std::vector<FontFamily>{{"宋体", {"SimSun", "Song Alt"}}}));
}

} // namespace
} // namespace quorvale
