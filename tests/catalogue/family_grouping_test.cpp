// SPDX-License-Identifier: MIT
#include "catalogue/family_grouping.h"
#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

struct NameCase {
    const char* label;
    FontFamily before;
    const char* added;
    FontFamily after;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << c.label;
}

class AddingAName : public testing::TestWithParam<NameCase> {};

TEST_P(AddingAName, KeepsEachNameOnceAsTheQueryComparesThem) {
    const NameCase& c = GetParam();
    FontFamily family = c.before;
    FamilyNames names(family);
    const bool added = names.addTo(family, c.added);
    EXPECT_EQ(family, c.after);
    EXPECT_EQ(added, family != c.before);
    // A name once added is known: adding it again changes nothing.
    EXPECT_FALSE(names.addTo(family, c.added));
}

INSTANTIATE_TEST_SUITE_P(
    FamilyGrouping, AddingAName,
    testing::Values(
        NameCase{"first name", {}, "SimSun", {"SimSun", {}}},
        NameCase{"other name", {"SimSun", {}}, "宋体", {"SimSun", {"宋体"}}},
        NameCase{"empty", {"SimSun", {}}, "", {"SimSun", {}}},
        NameCase{"the same", {"SimSun", {"宋体"}}, "宋体", {"SimSun", {"宋体"}}},
        // The query ignores A-Z case: such a spelling would never match
        // anything the family's name does not.
        NameCase{
            "A-Z case of the name", {"Fixture Sans", {}}, "FIXTURE SANS", {"Fixture Sans", {}}},
        NameCase{"A-Z case of an other name", {"宋体", {"SimSun"}}, "simsun", {"宋体", {"SimSun"}}},
        // The query tells other letters' cases apart: a record may name
        // either, so both are kept.
        NameCase{"Cyrillic case", {"ДЕЙЮ", {}}, "дейю", {"ДЕЙЮ", {"дейю"}}},
        NameCase{"accented case", {"ÉCOLE", {}}, "école", {"ÉCOLE", {"école"}}},
        NameCase{"sharp s", {"Straße", {}}, "STRASSE", {"Straße", {"STRASSE"}}},
        NameCase{"blank differs",
                 {"Fixture Sans", {}},
                 "FixtureSans",
                 {"Fixture Sans", {"FixtureSans"}}}),
    test::PrintedCaseName());

TEST(FamilyGrouping, NumbersFamiliesByFirstNameIgnoringAToZCaseInOrderSeen) {
    FamilyGrouping grouping;
    EXPECT_EQ(grouping.familyOf("Fixture Sans"), 0u);
    EXPECT_EQ(grouping.familyOf("宋体"), 1u);
    EXPECT_EQ(grouping.familyOf("FIXTURE SANS"), 0u);
    EXPECT_EQ(grouping.familyOf("ДЕЙЮ"), 2u);
    EXPECT_EQ(grouping.familyOf("дейю"), 3u);
    EXPECT_EQ(grouping.familyOf("宋体"), 1u);
}

// The window's font system and the scan's files group alike: a name read
// with a tab or a line break in it is the name with a blank there.
TEST(FamilyGrouping, ComparesNamesAsTheReportsShowThem) {
    FamilyGrouping grouping;
    EXPECT_EQ(grouping.familyOf("Fixture Sans"), 0u);
    EXPECT_EQ(grouping.familyOf("Fixture\tSans"), 0u);
    EXPECT_EQ(grouping.familyOf("fixture\nsans"), 0u);
    EXPECT_EQ(grouping.familyOf("Fixture\x1BSans"), 1u);
}

} // namespace
} // namespace quorvale
