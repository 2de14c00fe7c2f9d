// SPDX-License-Identifier: MIT
#include "catalogue/family_listing.h"
#include "tests/fixtures/case_names.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace quorvale {
namespace {

std::vector<FontFamily> families(const std::vector<std::string>& names) {
    std::vector<FontFamily> result;
    for (const std::string& name : names) {
        result.push_back({name, {}});
    }
    return result;
}

std::vector<std::string> namesOf(const std::vector<FontFamily>& families) {
    std::vector<std::string> names;
    for (const FontFamily& family : families) {
        names.push_back(family.name);
    }
    return names;
}

struct OrderCase {
    const char* locale;
    std::vector<std::string> names;
    std::vector<std::string> expected;
};

std::ostream& operator<<(std::ostream& out, const OrderCase& c) {
    return out << c.locale << " " << c.names.front();
}

class ListingOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(ListingOrder, SortsAsTheLocaleDoesIgnoringCase) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(namesOf(mergedAndSortedFamilies(families(c.names), std::locale(c.locale))),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ListingOrder,
    testing::Values(
        // Chinese sorts Han names by pinyin (hei, kai, song, si), before Latin.
        OrderCase{"zh_CN.UTF-8",
                  {"宋体", "Arial", "黑体", "楷体", "思源黑体", "tahoma"},
                  {"黑体", "楷体", "思源黑体", "宋体", "Arial", "tahoma"}},
        OrderCase{"en_US.UTF-8",
                  {"宋体", "Zapf", "黑体", "éclair", "arial", "Eagle"},
                  {"arial", "Eagle", "éclair", "Zapf", "宋体", "黑体"}},
        // Without a language's rules: code points of the names in lower case.
        OrderCase{"C.UTF-8",
                  {"zapf", "Tahoma", "宋体", "arial", "@SimSun", "Bitstream"},
                  {"@SimSun", "arial", "Bitstream", "Tahoma", "zapf", "宋体"}}),
    test::PrintedCaseName());

TEST(ListingOrder, NamesEqualButForCaseAreOneFamilyTheFirstKept) {
    const std::vector<FontFamily> listed =
        mergedAndSortedFamilies({{"Noto Sans", {"first"}},
                                 {"NOTO SANS", {"second", "First"}},
                                 {"Straße", {}},
                                 {"STRASSE", {}},
                                 {"ДЕЙЮ", {"Deyu"}},
                                 {"дейю", {"Дейю Sans"}}},
                                std::locale("C.UTF-8"));
    // Other names that differ only in A-Z case add nothing the query could use.
    EXPECT_EQ(listed, (std::vector<FontFamily>{{"Noto Sans", {"first", "second"}},
                                               {"STRASSE", {}},
                                               {"Straße", {}},
                                               {"ДЕЙЮ", {"Deyu", "дейю", "Дейю Sans"}}}));
}

TEST(ListingOrder, FamiliesWithoutANameAreLeftOut) {
    EXPECT_EQ(mergedAndSortedFamilies({{"", {"SimSun"}}, {"Tahoma", {}}}, std::locale::classic()),
              (std::vector<FontFamily>{{"Tahoma", {}}}));
}

TEST(ListingOrder, UserCollationFollowsTheEnvironmentAndFallsBack) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_COLLATE");
    ::setenv("LANG", "zh_CN.UTF-8", 1);
    EXPECT_EQ(namesOf(mergedAndSortedFamilies(families({"Arial", "宋体"}), environmentCollation())),
              (std::vector<std::string>{"宋体", "Arial"}));
    ::setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1); // not installed: code point order
    EXPECT_EQ(namesOf(mergedAndSortedFamilies(families({"宋体", "arial", "Zapf"}),
                                              environmentCollation())),
              (std::vector<std::string>{"arial", "Zapf", "宋体"}));
    ::unsetenv("LC_ALL");
}

} // namespace
} // namespace quorvale
