// SPDX-License-Identifier: MIT
// How a free alternative reads in the text report on each kind of system:
// the Debian package where the system installs packages, the maker's page
// where it does not, and what is said when the table knows neither.

#include "reports/report_alternatives.h"
#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quorvale {
namespace {

struct SourceCase {
    std::string name;
    FreeFontSource::Kind kind;
    std::string where;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const SourceCase& c) {
    return out << c.name;
}

class WhereToGet : public testing::TestWithParam<SourceCase> {};

TEST_P(WhereToGet, SaysWhatSuitsTheSystem) {
    EXPECT_EQ(whereToGetText({GetParam().kind, GetParam().where}), GetParam().text);
}

using Kind = FreeFontSource::Kind;
INSTANTIATE_TEST_SUITE_P(
    Sources, WhereToGet,
    testing::Values(SourceCase{"package", Kind::DebianPackage, "fonts-noto-cjk",
                               ", Debian package fonts-noto-cjk"},
                    SourceCase{"no package", Kind::DebianPackage, "", ", no Debian package"},
                    SourceCase{"page", Kind::MakersPage, "https://github.com/notofonts/noto-cjk",
                               ", from https://github.com/notofonts/noto-cjk"},
                    // No page known: nothing, rather than a way to get it that does not
                    // apply on this system.
                    SourceCase{"no page", Kind::MakersPage, "", ""}),
    test::PrintedCaseName());

// An installed alternative needs no way to get it, on any system.
TEST(AlternativeText, SaysInstalledRatherThanWhereToGetIt) {
    OfferedAlternative offered{{"noto-serif-sc",
                                "Noto Serif CJK SC",
                                {"思源宋体"},
                                "OFL-1.1",
                                "fonts-noto-cjk",
                                "https://github.com/notofonts/noto-cjk",
                                "maker-repository"},
                               false,
                               true};
    EXPECT_EQ(alternativeText(offered), "Noto Serif CJK SC / 思源宋体 (OFL-1.1, installed)");
}

} // namespace
} // namespace quorvale
