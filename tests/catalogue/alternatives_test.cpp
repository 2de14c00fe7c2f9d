// SPDX-License-Identifier: MIT
// The table of free alternatives: that it stays true to the licence
// database and to the licence recogniser, how it is read, and what it
// answers for a record.

#include "catalogue/alternative_offer.h"
#include "catalogue/alternatives.h"
#include "catalogue/licence_database.h"
#include "licensing/commercial_use.h"
#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quorvale {
namespace {

const AlternativesTable& builtInTable() {
    const Result<AlternativesTable>& table = builtInAlternatives();
    if (!table) {
        ADD_FAILURE() << table.error();
        static const AlternativesTable empty = *AlternativesTable::fromText("");
        return empty;
    }
    return *table;
}

TEST(BuiltInAlternatives, CoverEveryRecordThatNeedsALicenceAndNoOther) {
    const LicenceDatabase& database = LicenceDatabase::builtIn();
    const AlternativesTable& table = builtInTable();
    std::size_t needing = 0;
    for (std::size_t row = 1; row <= database.lineCount(); ++row) {
        const LicenceRecord& record = database.record(row);
        const AlternativesEntry* entry = table.entryFor(record);
        if (record.needsLicence) {
            ++needing;
            EXPECT_NE(entry, nullptr)
                << "row " << row << " " << record.firstName << " needs a licence and has no entry";
        } else {
            EXPECT_FALSE(table.entries().contains(row))
                << "row " << row << " " << record.firstName << " needs no alternative";
        }
    }
    EXPECT_EQ(table.entries().size(), needing)
        << "an entry names a row whose record has another name";
}

TEST(BuiltInAlternatives, OfferOnlyFontsFreeForCommercialUse) {
    const LicenceDatabase& database = LicenceDatabase::builtIn();
    for (const auto& [id, font] : builtInTable().fonts()) {
        EXPECT_TRUE(spdxAllowsCommercialUse(font.spdx)) << id << ": " << font.spdx;
        // A font the database says needs a licence is no way out.
        for (const std::string& name : font.otherNames) {
            if (const auto found = database.findByName(name)) {
                EXPECT_FALSE(database.record(found->row).needsLicence) << id << ": " << name;
            }
        }
        if (const auto found = database.findByName(font.name)) {
            EXPECT_FALSE(database.record(found->row).needsLicence) << id << ": " << font.name;
        }
    }
}

struct OfferCase {
    std::string font; // a name the database knows
    std::string typefaceClass;
    std::vector<std::string> offered; // family names, in order
    std::vector<bool> metricCompatible;
};

std::ostream& operator<<(std::ostream& out, const OfferCase& c) {
    return out << c.font;
}

class BuiltInOffer : public testing::TestWithParam<OfferCase> {};

TEST_P(BuiltInOffer, NamesTheFreeFontsOfTheClass) {
    const OfferCase& c = GetParam();
    const LicenceDatabase& database = LicenceDatabase::builtIn();
    const auto found = database.findByName(c.font);
    ASSERT_TRUE(found) << c.font;
    const Alternatives alternatives =
        alternativesFor(database.record(found->row), builtInTable(), nullptr);
    EXPECT_EQ(alternatives.typefaceClass, c.typefaceClass);
    std::vector<std::string> names;
    std::vector<bool> metric;
    for (const OfferedAlternative& offered : alternatives.offered) {
        names.push_back(offered.font.name);
        metric.push_back(offered.metricCompatible);
        EXPECT_FALSE(offered.installed.has_value()) << "installed fonts were not given";
    }
    EXPECT_EQ(names, c.offered);
    EXPECT_EQ(metric, c.metricCompatible);
}

INSTANTIATE_TEST_SUITE_P(
    Records, BuiltInOffer,
    testing::Values(
        OfferCase{"Arial", "sans", {"Liberation Sans", "Arimo"}, {true, true}},
        OfferCase{"Helvetica", "sans", {"TeX Gyre Heros", "Liberation Sans"}, {true, true}},
        OfferCase{"宋体", "宋/明", {"Noto Serif CJK SC", "AR PL UMing CN"}, {false, false}},
        OfferCase{
            "Microsoft Yahei", "黑", {"Noto Sans CJK SC", "WenQuanYi Micro Hei"}, {false, false}},
        OfferCase{"微软正黑体", "黑", {"Noto Sans CJK TC", "WenQuanYi Micro Hei"}, {false, false}},
        OfferCase{"KaiTi", "楷", {"LXGW WenKai", "AR PL UKai CN"}, {false, false}},
        OfferCase{"方正隶书简体", "隶", {}, {}}, OfferCase{"仿宋", "仿宋", {}, {}},
        OfferCase{"方正综艺简体",
                  "美术/标题",
                  {"Smiley Sans", "ZCOOL KuaiLe", "ZCOOL QingKe HuangYou"},
                  {false, false, false}}),
    test::PrintedCaseName());

TEST(AlternativeOffer, MarksInstalledUnderAnyOfTheFontsNamesIgnoringCase) {
    const LicenceDatabase& database = LicenceDatabase::builtIn();
    const InstalledFamilies installed({{"思源黑体", {"source han sans cn"}}, {"Arimo", {}}});
    const auto yahei = database.findByName("微软雅黑");
    ASSERT_TRUE(yahei);
    const Alternatives alternatives =
        alternativesFor(database.record(yahei->row), builtInTable(), &installed);
    ASSERT_EQ(alternatives.offered.size(), 2u);
    EXPECT_EQ(alternatives.offered[0].installed, std::optional<bool>(true));
    EXPECT_EQ(alternatives.offered[1].installed, std::optional<bool>(false));
    EXPECT_TRUE(installed.has("ARIMO"));
    EXPECT_FALSE(installed.has(""));
}

const std::string kHead = "source | name | the name says\n"
                          "font | free-sans | Free Sans | 自由黑 | OFL-1.1 | fonts-free | "
                          "https://free.example/sans | name\n"
                          "font | other-sans | Other Sans |  | Apache-2.0 | - | - | -\n";

TEST(AlternativesTable, ReadsFontsAndRecordsAndFindsARecordByRowAndName) {
    const Result<AlternativesTable> table =
        AlternativesTable::fromText(kHead + "# a comment\n\n"
                                            "record | 2 | 黑体 | 黑 | free-sans, other-sans | "
                                            "class=name\r\n"
                                            "record | 3 | 隶书 | 隶 | none | class=name\n");
    ASSERT_TRUE(table) << table.error();
    EXPECT_EQ(table->font("free-sans"), (FreeFont{"free-sans",
                                                  "Free Sans",
                                                  {"自由黑"},
                                                  "OFL-1.1",
                                                  "fonts-free",
                                                  "https://free.example/sans",
                                                  "name"}));
    EXPECT_EQ(table->font("other-sans").package, "");
    EXPECT_EQ(table->font("other-sans").page, "");
    EXPECT_EQ(table->font("other-sans").pageSource, "");
    const AlternativesEntry* entry = table->entryFor({2, "黑体", "SimHei", "商用需授权", true});
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->choices, (std::vector<AlternativeChoice>{{"free-sans"}, {"other-sans"}}));
    EXPECT_TRUE(table->entryFor({3, "隶书", "", "", true})->choices.empty());
    EXPECT_EQ(table->entryFor({2, "宋体", "SimSun", "商用需授权", true}), nullptr)
        << "a line written for another record at that row";
    EXPECT_EQ(table->entryFor({4, "黑体", "SimHei", "商用需授权", true}), nullptr);
}

TEST(AlternativesTable, OffersByClassForAFontKnownOnlyByItsClass) {
    const Result<AlternativesTable> table = AlternativesTable::fromText(
        kHead + "class | 黑 | other-sans, free-sans | name\nclass | 隶 | none | name\n");
    ASSERT_TRUE(table) << table.error();
    const InstalledFamilies installed(std::vector<FontFamily>{{"自由黑", {}}});
    const Alternatives hei = alternativesForClass("黑", *table, &installed);
    EXPECT_EQ(hei.typefaceClass, "黑");
    ASSERT_EQ(hei.offered.size(), 2u);
    EXPECT_EQ(hei.offered[0].font.id, "other-sans");
    EXPECT_EQ(hei.offered[0].installed, false);
    EXPECT_EQ(hei.offered[1].installed, true) << "installed under its other name";
    const Alternatives li = alternativesForClass("隶", *table, nullptr);
    EXPECT_EQ(li.typefaceClass, "隶");
    EXPECT_TRUE(li.offered.empty());
    EXPECT_TRUE(alternativesForClass("serif", *table, nullptr).typefaceClass.empty())
        << "no class line: nothing to say";
}

// Every class a font's file can be given has its line, so that no such font
// is left without an answer.
TEST(BuiltInAlternatives, HaveALineForEveryClassAFileCanGive) {
    for (const char* typefaceClass :
         {"宋/明", "黑", "serif", "sans", "mono", "script", "display"}) {
        EXPECT_NE(builtInTable().choicesForClass(typefaceClass), nullptr) << typefaceClass;
    }
}

struct BadTableCase {
    std::string name;
    std::string lines; // after kHead, which ends at line 3
    std::string error;
};

std::ostream& operator<<(std::ostream& out, const BadTableCase& c) {
    return out << c.name;
}

class BadAlternativesTable : public testing::TestWithParam<BadTableCase> {};

TEST_P(BadAlternativesTable, FailsNamingTheLineAndTheFault) {
    const Result<AlternativesTable> table = AlternativesTable::fromText(kHead + GetParam().lines);
    ASSERT_FALSE(table);
    EXPECT_EQ(table.error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadAlternativesTable,
    testing::Values(
        BadTableCase{"unknown kind", "fonts | x | X |  | OFL-1.1 | - | - | -\n",
                     "line 4: \"fonts\" is not a kind of line (source, font, record, class)"},
        BadTableCase{"class line of no class", "class | 粗 | free-sans | name\n",
                     "line 4: \"粗\" is not a class"},
        BadTableCase{"class line of an unknown font", "class | 黑 | nimbus | name\n",
                     "line 4: the font \"nimbus\" is not defined above"},
        BadTableCase{"class line claiming metrics",
                     "class | sans | free-sans (metric-compatible) | name\n",
                     "line 4: metric compatibility is a record's, not a class's"},
        BadTableCase{"class line of an unknown source", "class | 黑 | free-sans | specimen\n",
                     "line 4: the source \"specimen\" is not defined above"},
        BadTableCase{"class given twice",
                     "class | 黑 | free-sans | name\nclass | 黑 | none | name\n",
                     "line 5: the class 黑 has two class lines"},
        BadTableCase{"too few fields", "record | 2 | 黑体 | 黑 | free-sans\n",
                     "line 4: a record line has 6 fields, this one 5"},
        BadTableCase{"font line without its page", "font | x | X |  | OFL-1.1 | -\n",
                     "line 4: a font line has 8 fields, this one 6"},
        BadTableCase{"empty page", "font | x | X |  | OFL-1.1 | - |  | name\n",
                     "line 4: the page of x or its source is empty: write - where none"},
        BadTableCase{"page without its source",
                     "font | x | X |  | OFL-1.1 | - | https://x.example | -\n",
                     "line 4: the source \"-\" of the page of x is not defined above"},
        BadTableCase{"source without a page", "font | x | X |  | OFL-1.1 | - | - | name\n",
                     "line 4: the page of x is -, so its source must be - too"},
        BadTableCase{"page not https", "font | x | X |  | OFL-1.1 | - | http://x.example | name\n",
                     "line 4: the page of x is not an https address: \"http://x.example\""},
        BadTableCase{"page with a blank",
                     "font | x | X |  | OFL-1.1 | - | https://x.example/a b | name\n",
                     "line 4: the page of x is not an https address: \"https://x.example/a b\""},
        BadTableCase{"page of an unknown source",
                     "font | x | X |  | OFL-1.1 | - | https://x.example | specimen\n",
                     "line 4: the source \"specimen\" of the page of x is not defined above"},
        BadTableCase{"licence that restricts use",
                     "font | nc | NC Sans |  | CC-BY-NC-4.0 | - | - | -\n",
                     "line 4: the licence \"CC-BY-NC-4.0\" of nc is not one known to allow "
                     "commercial use"},
        BadTableCase{"GPL without the font exception",
                     "font | gpl | GPL Sans |  | GPL-2.0 | - | - | -\n",
                     "line 4: the licence \"GPL-2.0\" of gpl is not one known to allow "
                     "commercial use"},
        BadTableCase{"no licence", "font | none | None Sans |  |  | - | - | -\n",
                     "line 4: the licence \"\" of none is not one known to allow commercial use"},
        BadTableCase{"empty package", "font | pkg | Pkg Sans |  | OFL-1.1 | | - | -\n",
                     "line 4: the package of pkg is empty: write - where none ships it"},
        BadTableCase{"font twice", "font | free-sans | Free Sans |  | OFL-1.1 | - | - | -\n",
                     "line 4: the font free-sans is defined twice"},
        BadTableCase{"unknown font", "record | 2 | 黑体 | 黑 | nimbus | class=name\n",
                     "line 4: the font \"nimbus\" is not defined above"},
        BadTableCase{"unknown class", "record | 2 | 黑体 | 粗 | free-sans | class=name\n",
                     "line 4: \"粗\" is not a class"},
        BadTableCase{"no alternatives and no none", "record | 2 | 黑体 | 黑 |  | class=name\n",
                     "line 4: no alternatives given: list them or write none"},
        BadTableCase{
            "four alternatives",
            "font | a | A |  | OFL-1.1 | - | - | -\nfont | b | B |  | OFL-1.1 | - | - | -\n"
            "record | 2 | 黑体 | 黑 | free-sans, other-sans, a, b | class=name\n",
            "line 6: at most 3 alternatives, or none, per record"},
        BadTableCase{"one font twice",
                     "record | 2 | 黑体 | 黑 | free-sans, free-sans | class=name\n",
                     "line 4: the font free-sans is offered twice"},
        BadTableCase{"metric claim without its source",
                     "record | 2 | Arial | sans | free-sans (metric-compatible) | class=name\n",
                     "line 4: a metric-compatible font needs its source (metrics=...)"},
        BadTableCase{"metric source without a claim",
                     "record | 2 | Arial | sans | free-sans | class=name metrics=name\n",
                     "line 4: metrics= is given but no font is metric-compatible"},
        BadTableCase{"unknown source", "record | 2 | 黑体 | 黑 | free-sans | class=specimen\n",
                     "line 4: \"class=specimen\" names no source defined above"},
        BadTableCase{"no class source", "record | 2 | 黑体 | 黑 | free-sans | metrics=name\n",
                     "line 4: the source of the class (class=...) is missing"},
        BadTableCase{"row zero", "record | 0 | 黑体 | 黑 | free-sans | class=name\n",
                     "line 4: \"0\" is not a record row"},
        BadTableCase{"row not a number", "record | 2x | 黑体 | 黑 | free-sans | class=name\n",
                     "line 4: \"2x\" is not a record row"},
        BadTableCase{"row twice",
                     "record | 2 | 黑体 | 黑 | free-sans | class=name\n"
                     "record | 2 | 黑体 | 黑 | none | class=name\n",
                     "line 5: row 2 has two entries"}),
    test::PrintedCaseName());

TEST(CommercialUse, IsWhatTheLicenceRecogniserCallsFree) {
    for (const std::string_view spdx :
         {"OFL-1.1", "Apache-2.0", "Arphic-1999", "LicenseRef-GUST-Font-License",
          "GPL-2.0-or-later WITH Font-exception-2.0"}) {
        EXPECT_TRUE(spdxAllowsCommercialUse(spdx)) << spdx;
    }
    for (const std::string_view spdx :
         {"", "CC-BY-NC-4.0", "CC-BY-NC-SA-4.0", "GPL-2.0", "AGPL-3.0", "ofl-1.1", "OFL"}) {
        EXPECT_FALSE(spdxAllowsCommercialUse(spdx)) << spdx;
    }
}

} // namespace
} // namespace quorvale
