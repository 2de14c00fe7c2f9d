// SPDX-License-Identifier: MIT
#include "catalogue/name_folding.h"
#include "platform/font_families.h"
#include "tests/fixtures/fixture_fonts.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace quorvale {
namespace {

std::vector<std::string> names(const std::vector<FontFamily>& families) {
    std::vector<std::string> result;
    for (const FontFamily& family : families) {
        result.push_back(family.name);
    }
    return result;
}

bool lists(const std::vector<FontFamily>& families, std::string_view name) {
    return std::any_of(families.begin(), families.end(),
                       [&](const FontFamily& f) { return f.name == name; });
}

TEST(InstalledFontFamilies, ListsEachFixtureFamilyOnceInEnglish) {
    const test::FixtureFonts fonts;
    const auto families = installedFontFamilies("en");
    // "Fixture Sans" and "FIXTURE SANS" are one family; which spelling is
    // listed depends on the order fontconfig reports them.
    EXPECT_EQ(foldAsciiCase(families.at(0).name), "fixture sans");
    EXPECT_EQ(names(families), (std::vector<std::string>{families[0].name, "HYQihei 50S",
                                                         "Quorvale Unlisted", "SimSun", "Tahoma"}));
    const auto simsun = std::find_if(families.begin(), families.end(),
                                     [](const FontFamily& f) { return f.name == "SimSun"; });
    ASSERT_NE(simsun, families.end());
    EXPECT_EQ(simsun->otherNames, std::vector<std::string>{"宋体"});
}

// Each family says where its faces are, so that what its files declare can
// be read where it is shown; the two spellings of Fixture Sans are two files
// of one family.
TEST(InstalledFontFamilies, CarryTheirFilesAndFaceIndices) {
    const test::FixtureFonts fonts;
    const auto families = installedFontFamilies("en");
    const auto at = [&](const std::string& file) {
        return FaceLocation{(fonts.fontDirectory() / file).string(), 0};
    };
    ASSERT_EQ(families.size(), 5u);
    EXPECT_EQ(families[0].faces,
              (std::vector<FaceLocation>{at("fixture-sans-caps.ttf"), at("fixture-sans.ttf")}));
    EXPECT_EQ(families[3].name, "SimSun");
    EXPECT_EQ(families[3].faces, std::vector<FaceLocation>{at("simsun.ttf")});
}

TEST(InstalledFontFamilies, AChineseDesktopSeesTheChineseName) {
    const test::FixtureFonts fonts;
    const auto families = installedFontFamilies("zh-cn");
    EXPECT_TRUE(lists(families, "宋体"));
    EXPECT_FALSE(lists(families, "SimSun"));
    EXPECT_TRUE(lists(families, "Tahoma"));
}

TEST(InstalledFontFamilies, SeesFontsInstalledAndRemovedSinceTheLastCall) {
    const test::FixtureFonts fonts;
    EXPECT_FALSE(lists(installedFontFamilies("en"), "LiSu"));

    // Copied in at once after the listing, within the same second.
    fonts.install("late/lisu.ttf");
    EXPECT_TRUE(lists(installedFontFamilies("en"), "LiSu"));
    EXPECT_TRUE(lists(installedFontFamilies("zh-cn"), "隶书"));

    fonts.remove("lisu.ttf");
    fonts.remove("tahoma.ttf");
    const auto after = installedFontFamilies("en");
    EXPECT_FALSE(lists(after, "LiSu"));
    EXPECT_FALSE(lists(after, "Tahoma"));
}

} // namespace
} // namespace quorvale
