// SPDX-License-Identifier: MIT
#pragma once
// The one way font families are listed, by the window and by quorvale-scan
// alike, so that both show the same fonts under the same names in the same
// order, and their result lines come out alike.

#include "catalogue/font_family.h"

#include <locale>
#include <string>
#include <vector>

namespace quorvale {

// The collation the environment names: the locale of LC_ALL, LC_COLLATE or LANG; C.UTF-8
// when that locale is not installed; code point order when neither is.
std::locale environmentCollation();

// Families whose names are equal ignoring letter case, in any script, are
// one family to the user: the first keeps its place and its name, and the
// others' names join its other names. Families without a name are left out.
// The rest are sorted as `collation` sorts their names, ignoring case; names
// that sort alike keep their order.
// What a family is sorted by in a list: its name with its case folded, in
// the order `collation` gives. Names with equal keys keep their order.
std::wstring listingSortKey(const std::string& name, const std::locale& collation);

std::vector<FontFamily> mergedAndSortedFamilies(const std::vector<FontFamily>& families,
                                                const std::locale& collation);

} // namespace quorvale
