#include "ui/font_listing.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);

FontFamily family(const char* name, std::vector<std::string> otherNames = {}) {
    return {name, std::move(otherNames)};
}

QStringList names(std::initializer_list<const char16_t*> list) {
    QStringList result;
    for (const char16_t* name : list)
        result.append(QString::fromUtf16(name));
    return result;
}

TEST(FontListing, DefaultAloneWhenNothingIsInstalled) {
    EXPECT_EQ(listFonts({}, english).names, names({u"Default"}));
}

TEST(FontListing, SortsIgnoringCaseWithDefaultAmongTheOthers) {
    const FontListing listing =
        listFonts({family("zapf"), family("Tahoma"), family("arial"), family("DejaVu Sans"),
                   family("@SimSun"), family("Bitstream")},
                  english);
    // Vertical-writing names keep their leading '@' and stay listed.
    EXPECT_EQ(listing.names, names({u"@SimSun", u"arial", u"Bitstream", u"Default", u"DejaVu Sans",
                                    u"Tahoma", u"zapf"}));
}

TEST(FontListing, SortsUnderTheGivenLocale) {
    const std::vector<FontFamily> families{family("宋体"), family("黑体"), family("楷体")};
    // Chinese sorts Han names by pinyin (hei, kai, song), and before Latin.
    EXPECT_EQ(listFonts(families, QLocale(QLocale::Chinese, QLocale::China)).names,
              names({u"黑体", u"楷体", u"宋体", u"Default"}));
}

TEST(FontListing, NamesDifferingOnlyInCaseAreListedOnceFirstKept) {
    const FontListing listing =
        listFonts({family("Noto Sans", {"first"}), family("NOTO SANS", {"second"}),
                   family("default"), family("noto sans")},
                  english);
    EXPECT_EQ(listing.names, names({u"Default", u"Noto Sans"}));
    EXPECT_EQ(listing.otherNames.value(QStringLiteral("Noto Sans")),
              std::vector<std::string>{"first"});
}

TEST(FontListing, FamiliesWithoutNameAreLeftOut) {
    EXPECT_EQ(listFonts({family(""), family("Tahoma")}, english).names,
              names({u"Default", u"Tahoma"}));
}

TEST(FontListing, KeepsEachListedFamilysOtherNames) {
    const FontListing listing = listFonts({family("宋体", {"SimSun", "Song"})}, english);
    EXPECT_EQ(listing.otherNames.value(QStringLiteral("宋体")),
              (std::vector<std::string>{"SimSun", "Song"}));
    EXPECT_TRUE(listing.otherNames.value(QStringLiteral("Default")).empty());
}

} // namespace
} // namespace quorvale
