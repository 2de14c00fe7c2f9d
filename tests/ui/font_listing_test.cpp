// SPDX-License-Identifier: MIT
#include "ui/font_listing.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

const std::locale codePoints("C.UTF-8");

FontFamily family(const char* name, std::vector<std::string> otherNames = {}) {
    return {name, std::move(otherNames)};
}

QStringList names(std::initializer_list<const char16_t*> list) {
    QStringList result;
    for (const char16_t* name : list) {
        result.append(QString::fromUtf16(name));
    }
    return result;
}

TEST(FontListRows, DefaultAloneWhenNothingIsInstalled) {
    EXPECT_EQ(listFonts({}, codePoints).names(), names({u"Default"}));
}

TEST(FontListRows, SortsIgnoringCaseWithDefaultAmongTheOthers) {
    const FontListRows listing =
        listFonts({family("zapf"), family("Tahoma"), family("arial"), family("DejaVu Sans"),
                   family("@SimSun"), family("Bitstream")},
                  codePoints);
    // Vertical-writing names keep their leading '@' and stay listed.
    EXPECT_EQ(listing.names(), names({u"@SimSun", u"arial", u"Bitstream", u"Default",
                                      u"DejaVu Sans", u"Tahoma", u"zapf"}));
}

TEST(FontListRows, SortsUnderTheGivenLocale) {
    const std::vector<FontFamily> families{family("宋体"), family("黑体"), family("楷体")};
    // Chinese sorts Han names by pinyin (hei, kai, song), and before Latin.
    EXPECT_EQ(listFonts(families, std::locale("zh_CN.UTF-8")).names(),
              names({u"黑体", u"楷体", u"宋体", u"Default"}));
}

// The listing rule itself is tested with the catalogue; here, that the
// window's list follows it with "Default" among the families.
TEST(FontListRows, NamesDifferingOnlyInCaseAreListedOnceFirstKept) {
    const FontListRows listing =
        listFonts({family("Noto Sans", {"first"}), family("NOTO SANS", {"second"}),
                   family("default"), family("noto sans")},
                  codePoints);
    EXPECT_EQ(listing.names(), names({u"Default", u"Noto Sans"}));
    EXPECT_EQ(listing.families[1].otherNames, (std::vector<std::string>{"first", "second"}));
}

TEST(FontListRows, FamiliesWithoutNameAreLeftOut) {
    EXPECT_EQ(listFonts({family(""), family("Tahoma")}, codePoints).names(),
              names({u"Default", u"Tahoma"}));
}

TEST(FontListRows, KeepsEachListedFamilysOtherNames) {
    const FontListRows listing = listFonts({family("宋体", {"SimSun", "Song"})}, codePoints);
    ASSERT_EQ(listing.names(), names({u"Default", u"宋体"}));
    EXPECT_TRUE(listing.families[0].otherNames.empty());
    EXPECT_EQ(listing.families[1].otherNames, (std::vector<std::string>{"SimSun", "Song"}));
}

} // namespace
} // namespace quorvale
