// SPDX-License-Identifier: MIT
#pragma once
// The font families installed on this computer, as the user's font system
// reports them now. On Linux this is fontconfig; each call re-reads its
// configuration, so fonts installed or removed since the last call show.

#include "base/result.h"
#include "catalogue/font_family.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

// The user's language as a fontconfig language tag ("zh-cn", "en"), from the
// first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not empty;
// "en" when none is.
std::string userLanguage();

// One entry per family, in the order the font system gives them: a list
// sorts them once, under the user's collation (catalogue/family_listing.h,
// platform/collation.h). Each is named in `language` where the font
// has a name in it, else by its first family name; its other names (other
// languages, typographic family names) follow in `otherNames`. A failure
// when the font system cannot say which fonts there are: an empty list means
// it has none.
Result<std::vector<FontFamily>> installedFontFamilies(std::string_view language);
inline Result<std::vector<FontFamily>> installedFontFamilies() {
    return installedFontFamilies(userLanguage());
}

} // namespace quorvale
