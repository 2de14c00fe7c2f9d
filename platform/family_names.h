// SPDX-License-Identifier: MIT
#pragma once
// Turns the names a font system reports for each face into one entry per
// family: which name to list, and the family's other names.

#include "catalogue/font_family.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

struct LocalizedName {
    std::string text;
    std::string language; // fontconfig language tag: "en", "zh-cn"; may be empty
};

// One face's family names, in the order the font system gives them.
using FaceNames = std::vector<LocalizedName>;

// Faces form families as catalogue/family_grouping.h says. Each family is listed by its name in
// `language` where it has one (an exact tag first, then the same primary language), else by its
// first name; families whose listed names coincide are merged (catalogue/family_listing.h), in
// the order their first faces came. `locations[i]`, when given, is where face `i` is; each
// family gathers its faces' locations.
std::vector<FontFamily> familiesFromFaces(const std::vector<FaceNames>& faces,
                                          std::string_view language,
                                          const std::vector<FaceLocation>& locations = {});

} // namespace quorvale
