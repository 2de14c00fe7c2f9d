// SPDX-License-Identifier: MIT
// The font list in the order Windows sorts names for the user, which the
// C++ library of the Windows build cannot give: run under an English and a
// Chinese display language (LANG, which wine turns into the user's locale).

#include "catalogue/family_listing.h"
#include "platform/collation.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string_view>

namespace quorvale {
namespace {

std::vector<std::string> listed(const std::vector<std::string>& names) {
    std::vector<FontFamily> families;
    for (const std::string& name : names) {
        families.push_back({name, {}});
    }
    std::vector<std::string> order;
    for (const FontFamily& family : mergedAndSortedFamilies(families, userCollation())) {
        order.push_back(family.name);
    }
    return order;
}

TEST(UserCollation, AccentedLettersSortWithTheirPlainLetterIgnoringCase) {
    // In code point order É would come after every plain letter.
    EXPECT_EQ(listed({"Zapf", "Écolier", "banner", "Arial"}),
              (std::vector<std::string>{"Arial", "banner", "Écolier", "Zapf"}));
}

// In code point order 宋 (U+5B8B) would come first and 黑 (U+9ED1) last.
TEST(UserCollation, AChineseDesktopSortsChineseNamesByPinyin) {
    const char* lang = std::getenv("LANG");
    if (lang == nullptr || !std::string_view(lang).starts_with("zh")) {
        GTEST_SKIP() << "only a Chinese desktop sorts by pinyin";
    }
    EXPECT_EQ(listed({"宋体", "楷体", "黑体", "Arial"}),
              (std::vector<std::string>{"Arial", "黑体", "楷体", "宋体"}));
}

} // namespace
} // namespace quorvale
