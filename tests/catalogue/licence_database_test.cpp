// SPDX-License-Identifier: MIT
#include "catalogue/licence_database.h"
#include "tests/fixtures/case_names.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace quorvale {
namespace {

const LicenceDatabase& db() {
    return LicenceDatabase::builtIn();
}

struct PinnedRow {
    std::size_t row;
    const char* line;
};

std::ostream& operator<<(std::ostream& out, const PinnedRow& c) {
    return out << "row " << c.row;
}

class PinnedRows : public testing::TestWithParam<PinnedRow> {};

TEST_P(PinnedRows, LineIsStoredExactly) {
    EXPECT_EQ(db().lines().at(GetParam().row - 1), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    LicenceDatabase, PinnedRows,
    testing::Values(
        PinnedRow{1, "\"cn_name\":\"Times New Roman\",\"en_name\":\"Times New Roman\",免费可商用"},
        PinnedRow{27, "\"cn_name\":\"装甲明朝体\",\"en_name\":\"SoukouMincho\",免费可商用"},
        PinnedRow{28, "\"cn_name\":\"Abril\",\"en_name\":\"Abril\",商用需授权"},
        PinnedRow{36, "\"cn_name\":\"Arial Unicode MS\",\"en_name\":\"Arial\",商用需授权"},
        PinnedRow{71, "\"cn_name\":\"Serifa?\",\"en_name\":\"Serifa\",商用需授权"},
        PinnedRow{72, "\"cn_name\":\"Serpentine?\",\"en_name\":\"Serpentine\",商用需授权"},
        PinnedRow{240, "\"cn_name\":\"汉仪旗黑\",\"en_name\":\"HYQihei 40S\",商用需授权"},
        PinnedRow{241, "\"cn_name\":\"汉仪旗黑\",\"en_name\":\"HYQihei 50S\",商用需授权"},
        PinnedRow{242, "\"cn_name\":\"汉仪旗黑\",\"en_name\":\"HYQihei 60S\",商用需授权"},
        PinnedRow{277, "\"cn_name\":\"微软雅黑\",\"en_name\":\"Microsoft Yahei\",商用需授权"},
        PinnedRow{304, "\"cn_name\":\"造字工房卓黑体\",\"en_name\":\"MF ZhuoHei\",商用需授权"},
        PinnedRow{305, "\"cn_name\":\"Tahoma\",\"en_name\":\"tahoma\",未知"},
        PinnedRow{311, "\"cn_name\":\"圆体-简\",\"en_name\":\"Yuanti SC\",未知"}),
    test::PrintedCaseName());

TEST(LicenceDatabase, StatusesComeInThreeGroups) {
    ASSERT_EQ(db().lineCount(), 311u);
    for (std::size_t row = 1; row <= db().lineCount(); ++row) {
        const LicenceRecord& record = db().record(row);
        SCOPED_TRACE(db().lines()[row - 1]);
        const char* expected = row <= 27 ? "免费可商用" : row <= 304 ? "商用需授权" : "未知";
        EXPECT_EQ(record.status, expected);
        EXPECT_EQ(record.needsLicence, row >= 28 && row <= 304);
    }
}

TEST(LicenceDatabase, EveryLineHasExactlyTwoCommasAndBothNames) {
    for (const std::string& line : db().lines()) {
        SCOPED_TRACE(line);
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 2);
        EXPECT_EQ(line.rfind("\"cn_name\":\"", 0), 0u);
    }
    for (std::size_t row = 1; row <= db().lineCount(); ++row) {
        EXPECT_TRUE(db().record(row).wellFormed);
        EXPECT_FALSE(db().record(row).firstName.empty());
        EXPECT_FALSE(db().record(row).secondName.empty());
    }
}

struct SplitCase {
    const char* text;
    std::vector<std::string> lines;
};

std::ostream& operator<<(std::ostream& out, const SplitCase& c) {
    return out << testing::PrintToString(std::string(c.text));
}

class SplitLines : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, BreaksAtCrLfLoneLfAndLoneCr) {
    EXPECT_EQ(splitLines(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(LicenceDatabase, SplitLines,
                         testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}},
                                         SplitCase{"a\r\n", {"a"}},
                                         SplitCase{"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
                                         SplitCase{"a\n\nb\r\n", {"a", "", "b"}},
                                         SplitCase{"a\r\r\nb", {"a", "", "b"}}),
                         test::PrintedCaseName());

} // namespace
} // namespace quorvale
