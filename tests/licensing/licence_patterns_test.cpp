// SPDX-License-Identifier: MIT
// The table of licences' addresses and sentences as the program embeds it,
// and the loader's refusals: an entry given twice, written otherwise than
// the recogniser reads text, or filed under another row would silently never
// match, or match for the wrong licence.

#include "licensing/licence_patterns.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

constexpr std::string_view kHead = "source | steward | The steward's pages.\n"
                                   "pattern | ofl-1.1 | OFL-1.1 | SIL Open Font License 1.1 | "
                                   "free | 1.1 | steward\n";

TEST(LicencePatterns, TheBuiltInTableLoadsInItsOrder) {
    const Result<LicencePatterns> table = readLicencePatterns(embeddedLicencePatternsText());
    ASSERT_TRUE(table) << table.error();
    ASSERT_FALSE(table->licences.empty());
    // The OFL 1.0 row before 1.1's, the Arev row before the Vera row it
    // quotes: the more specific row is tried first.
    const auto position = [&](std::string_view name) {
        for (std::size_t at = 0; at < table->licences.size(); ++at) {
            if (table->licences[at].name == name) {
                return at;
            }
        }
        ADD_FAILURE() << "no pattern " << name;
        return table->licences.size();
    };
    EXPECT_LT(position("ofl-1.0"), position("ofl-1.1"));
    EXPECT_LT(position("arev"), position("bitstream-vera"));
    for (const LicencePattern& pattern : table->licences) {
        EXPECT_EQ(pattern.verdict, LicenceVerdict::Free) << pattern.name;
    }
    ASSERT_FALSE(table->restricting.empty());
    for (const LicencePattern& pattern : table->restricting) {
        EXPECT_EQ(pattern.verdict, LicenceVerdict::Restricted) << pattern.name;
    }
    EXPECT_TRUE(builtInLicencePatterns().failure.empty()) << builtInLicencePatterns().failure;
}

struct Refusal {
    std::string name;
    std::string lines; // after kHead
    std::string says;  // a part of the message
};

class LicencePatternsRefuse : public testing::TestWithParam<Refusal> {};

TEST_P(LicencePatternsRefuse, NamingTheLine) {
    const Result<LicencePatterns> table =
        readLicencePatterns(std::string(kHead) + GetParam().lines, "patterns.txt");
    ASSERT_FALSE(table);
    EXPECT_NE(table.error().find(GetParam().says), std::string::npos) << table.error();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LicencePatternsRefuse,
    testing::Values(
        Refusal{"UrlTwice",
                "url | ofl-1.1 | openfontlicense.org | steward\n"
                "url | ofl-1.1 | openfontlicense.org | steward\n",
                "patterns.txt line 4: the url \"openfontlicense.org\" is given twice"},
        Refusal{"SentenceNotNormalised", "sentence | ofl-1.1 | SIL Open Font Licence | steward\n",
                "line 3: \"SIL Open Font Licence\" is not written as the recogniser reads text: "
                "\"sil open font license\""},
        Refusal{"UrlWithScheme", "url | ofl-1.1 | https://openfontlicense.org | steward\n",
                "is not written as host/path"},
        Refusal{"UrlWithWww", "url | ofl-1.1 | www.openfontlicense.org | steward\n",
                "is not written as host/path"},
        Refusal{"EntryOfAnotherPattern", "url | apache-2.0 | apache.org/licenses | steward\n",
                "names \"apache-2.0\", not the pattern it follows"},
        Refusal{"UnknownSource", "url | ofl-1.1 | openfontlicense.org | rumour\n",
                "the source \"rumour\" is not defined above"},
        Refusal{"PatternTwice",
                "url | ofl-1.1 | openfontlicense.org | steward\n"
                "pattern | ofl-1.1 | OFL-1.1 | again | free | - | steward\n",
                "line 4: the pattern \"ofl-1.1\" is named twice"},
        Refusal{"VerdictNotKnown", "pattern | x | X | X | maybe | - | steward\n",
                "\"maybe\" is not free or restricted"},
        Refusal{"PatternWithNothingToFind", "", "the pattern \"ofl-1.1\" has no url or sentence"},
        Refusal{"UnknownKind", "address | ofl-1.1 | openfontlicense.org | steward\n",
                "\"address\" is not a kind of line"}),
    [](const auto& row) { return row.param.name; });

} // namespace
} // namespace quorvale
