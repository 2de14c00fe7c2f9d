// SPDX-License-Identifier: MIT
#pragma once
// The one way font families are listed, by the window and by quorvale-scan
// alike, so that both show the same fonts under the same names in the same
// order, and their result lines come out alike.

#include "catalogue/font_family.h"

#include <algorithm>
#include <locale>
#include <string>
#include <utility>
#include <vector>

namespace quorvale {

// The collation the environment names: the locale of LC_ALL, LC_COLLATE or LANG; C.UTF-8
// when that locale is not installed; code point order when neither is.
std::locale environmentCollation();

// What a family is sorted by in a list: its name with its case folded, in
// the order `collation` gives.
std::wstring listingSortKey(const std::string& name, const std::locale& collation);

// Families whose names are equal ignoring letter case, in any script, are
// one family to the user: the first keeps its place and its name, and the
// others' names join its other names. Families without a name are left out.
std::vector<FontFamily> mergedFamilies(const std::vector<FontFamily>& families);

// The places of items in the order their names sort as `collation` sorts
// names, ignoring case; names that sort alike keep their order.
// `nameOf(item)` gives the name.
template <class Item, class NameOf>
std::vector<std::size_t> listingOrder(const std::vector<Item>& items, const std::locale& collation,
                                      NameOf nameOf) {
    // Each key made once: a collation's transform is the costly part.
    std::vector<std::pair<std::wstring, std::size_t>> keys;
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        keys.emplace_back(listingSortKey(nameOf(items[i]), collation), i);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::size_t> order;
    order.reserve(keys.size());
    for (const auto& key : keys) {
        order.push_back(key.second);
    }
    return order;
}

// Sorts items in listingOrder.
template <class Item, class NameOf>
void sortForListing(std::vector<Item>& items, const std::locale& collation, NameOf nameOf) {
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const std::size_t at : listingOrder(items, collation, nameOf)) {
        sorted.push_back(std::move(items[at]));
    }
    items = std::move(sorted);
}

inline void sortForListing(std::vector<FontFamily>& families, const std::locale& collation) {
    sortForListing(families, collation,
                   [](const FontFamily& family) -> const std::string& { return family.name; });
}

// Both, as a list shows families.
std::vector<FontFamily> mergedAndSortedFamilies(const std::vector<FontFamily>& families,
                                                const std::locale& collation);

} // namespace quorvale
