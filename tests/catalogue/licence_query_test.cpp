// SPDX-License-Identifier: MIT
#include "audit/font_verdict.h"
#include "catalogue/licence_query.h"
#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

const LicenceDatabase& db() {
    return LicenceDatabase::builtIn();
}

enum class List { None, Licensed, Free };

struct QueryCase {
    FontFamily font;
    std::size_t row; // 0: no record
    List list;
    std::string line;
};

std::ostream& operator<<(std::ostream& out, const QueryCase& c) {
    out << c.font.name;
    for (const std::string& other : c.font.otherNames) {
        out << " / " << other;
    }
    return out;
}

class QueryTable : public testing::TestWithParam<QueryCase> {};

TEST_P(QueryTable, FindsRecordListAndLine) {
    const QueryCase& c = GetParam();
    const auto match = findLicence(c.font, db());
    EXPECT_EQ(match ? match->row : 0u, c.row);

    const Classification result = classifyFamilies({c.font}, db());
    const std::vector<std::string> none;
    const std::vector<std::string> one{c.line};
    EXPECT_EQ(result.licensed, c.list == List::Licensed ? one : none);
    EXPECT_EQ(result.free, c.list == List::Free ? one : none);
}

QueryCase unknown(std::string name) {
    return {{std::move(name), {}}, 0, List::None, ""};
}

INSTANTIATE_TEST_SUITE_P(
    Query, QueryTable,
    testing::Values(
        unknown("Default"), QueryCase{{"Tahoma", {}}, 305, List::Free, "Tahoma 未知"},
        QueryCase{{"tahoma", {}}, 305, List::Free, "tahoma 未知"},
        QueryCase{{"TAHOMA", {}}, 305, List::Free, "TAHOMA 未知"},
        QueryCase{{"Arial", {}}, 36, List::Licensed, "Arial 商用需授权"},
        // The default Chinese fonts must not be taken for 思源宋体 / 思源黑体.
        QueryCase{{"宋体", {}}, 276, List::Licensed, "宋体 商用需授权"},
        QueryCase{{"SimSun", {}}, 276, List::Licensed, "SimSun 商用需授权"},
        QueryCase{{"新宋体", {}}, 280, List::Licensed, "新宋体 商用需授权"},
        QueryCase{{"黑体", {}}, 259, List::Licensed, "黑体 商用需授权"},
        QueryCase{{"SimHei", {}}, 259, List::Licensed, "SimHei 商用需授权"},
        QueryCase{{"FangSong", {}}, 222, List::Licensed, "FangSong 商用需授权"},
        QueryCase{{"Microsoft YaHei", {}}, 277, List::Licensed, "Microsoft YaHei 商用需授权"},
        QueryCase{{"微软雅黑", {}}, 277, List::Licensed, "微软雅黑 商用需授权"},
        QueryCase{{"汉仪旗黑", {}}, 240, List::Licensed, "汉仪旗黑 商用需授权"},
        QueryCase{{"Serifa", {}}, 71, List::Licensed, "Serifa 商用需授权"},
        QueryCase{{"隶书", {}}, 6, List::Free, "隶书 免费可商用"},
        // Parts of longer names, key texts and vertical-writing names match nothing.
        unknown("name"), unknown("Century"), unknown("Stencil"), unknown("等线"),
        unknown("DengXian"), unknown("@宋体"), unknown(""), unknown("cn_name"),
        unknown("商用需授权"), unknown("Tahoma "), unknown(" Tahoma"),
        // Other names of the family are tried when the listed name is unknown.
        QueryCase{
            {"汉仪旗黑 50S", {"HYQihei 50S"}}, 241, List::Licensed, "汉仪旗黑 50S 商用需授权"},
        QueryCase{
            {"文泉驿宋体", {"", "Noto", "SIMSUN"}}, 276, List::Licensed, "文泉驿宋体 商用需授权"},
        // The listed name wins over the other names.
        QueryCase{{"隶书", {"SimSun"}}, 6, List::Free, "隶书 免费可商用"},
        QueryCase{{"Noto Sans", {}}, 0, List::None, ""}),
    test::PrintedCaseName());

TEST(Query, KeepsInputOrderAndRepeatsDuplicates) {
    const Classification result = classifyFamilies({{"SimSun", {}},
                                                    {"Tahoma", {}},
                                                    {"Noto Sans", {}},
                                                    {"Arial", {}},
                                                    {"隶书", {}},
                                                    {"SimSun", {}}},
                                                   db());
    EXPECT_EQ(result.licensed, (std::vector<std::string>{"SimSun 商用需授权", "Arial 商用需授权",
                                                         "SimSun 商用需授权"}));
    EXPECT_EQ(result.free, (std::vector<std::string>{"Tahoma 未知", "隶书 免费可商用"}));
}

TEST(Query, RepeatedNamesResolveToTheirFirstRow) {
    for (const auto& [name, row] :
         std::vector<std::pair<std::string, std::size_t>>{{"Adelle Sans", 31},
                                                          {"FZMiaoWuS-R-GB", 132},
                                                          {"MF LiHei", 291},
                                                          {"MF XingHei", 297}}) {
        const auto match = findLicence({name, {}}, db());
        ASSERT_TRUE(match) << name;
        EXPECT_EQ(match->row, row) << name;
    }
}

TEST(Query, MatchSaysWhichNamesMet) {
    struct Case {
        FontFamily font;
        std::string matchedName;
        std::string recordName;
    };
    for (const Case& c :
         std::vector<Case>{{{"Microsoft YaHei", {}}, "Microsoft YaHei", "Microsoft Yahei"},
                           {{"微软雅黑", {}}, "微软雅黑", "微软雅黑"},
                           // Both names of the record are "Tahoma" but for case: the first is kept.
                           {{"TAHOMA", {}}, "TAHOMA", "Tahoma"},
                           {{"文泉驿宋体", {"Noto", "SIMSUN"}}, "SIMSUN", "SimSun"}}) {
        const auto match = findLicence(c.font, db());
        ASSERT_TRUE(match) << c.font.name;
        EXPECT_EQ(match->matchedName, c.matchedName);
        EXPECT_EQ(match->recordName, c.recordName);
    }
}

TEST(Query, NoKnownNamesGiveEmptyLists) {
    const Classification result = classifyFamilies({{"Default", {}}, {"Noto Sans", {}}}, db());
    EXPECT_TRUE(result.licensed.empty());
    EXPECT_TRUE(result.free.empty());
}

TEST(Query, HostileNamesNeverCrashAndMatchNothing) {
    const std::string withNul("Sim\0Sun", 7);
    const std::vector<FontFamily> fonts{
        {std::string(1 << 20, 'A'), {}},   // very long
        {"\xff\xfe\xc3", {"\x80\x80"}},    // not UTF-8
        {withNul, {std::string(1, '\0')}}, // embedded NUL
        {"\xe5\xae\x8b", {}},              // a truncated 宋体
    };
    const Classification result = classifyFamilies(fonts, db());
    EXPECT_TRUE(result.licensed.empty());
    EXPECT_TRUE(result.free.empty());
}

TEST(Query, DamagedRecordNeverVouchesForAFreeFont) {
    // A record without its status piece counts as needing a licence, and later
    // records are still found.
    const LicenceDatabase damaged =
        LicenceDatabase::fromText("\"cn_name\":\"Alpha\",\"en_name\":\"Alpha Sans\"免费可商用\r\n"
                                  "\"cn_name\":\"Beta\"\r\n"
                                  "\r\n"
                                  "\"cn_name\":\"Gamma\",\"en_name\":\"Gamma\",免费可商用\r\n");
    ASSERT_EQ(damaged.lineCount(), 4u);
    EXPECT_FALSE(damaged.record(1).wellFormed);
    const Classification result = classifyFamilies(
        {{"Alpha", {}}, {"alpha sans", {}}, {"Beta", {}}, {"", {}}, {"Gamma", {}}}, damaged);
    EXPECT_EQ(result.licensed,
              (std::vector<std::string>{"Alpha 未知", "alpha sans 未知", "Beta 未知"}));
    EXPECT_EQ(result.free, (std::vector<std::string>{"Gamma 免费可商用"}));
}

} // namespace
} // namespace quorvale
