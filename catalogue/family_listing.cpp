// SPDX-License-Identifier: MIT
#include "catalogue/family_listing.h"

#include "catalogue/family_grouping.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace quorvale {
namespace {

std::locale namedLocaleOr(const char* name, const std::locale& fallback) {
    try {
        return std::locale(name);
    } catch (const std::runtime_error&) {
        return fallback;
    }
}

// Lower case for every script needs a UTF-8 locale: the classic "C" one
// knows only A-Z. C.UTF-8 is part of the C library on Debian.
const std::locale& caseLocale() {
    static const std::locale locale = namedLocaleOr("C.UTF-8", std::locale::classic());
    return locale;
}

void appendWide(std::wstring& out, char32_t codePoint) {
    if constexpr (sizeof(wchar_t) == 2) {
        if (codePoint >= 0x10000) {
            out.push_back(static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
            return;
        }
    }
    out.push_back(static_cast<wchar_t>(codePoint));
}

// The name in lower case, as wide characters for the collation to read.
std::wstring foldedName(const std::string& name) {
    std::wstring wide;
    for (const char32_t c : utf32FromUtf8(name)) {
        appendWide(wide, c);
    }
    const auto& ctype = std::use_facet<std::ctype<wchar_t>>(caseLocale());
    ctype.tolower(wide.data(), wide.data() + wide.size());
    return wide;
}

struct ListedFamily {
    FontFamily family;
    FamilyNames names;
};

} // namespace

std::locale environmentCollation() {
    return namedLocaleOr("", caseLocale());
}

std::wstring listingSortKey(const std::string& name, const std::locale& collation) {
    const std::wstring folded = foldedName(name);
    return std::use_facet<std::collate<wchar_t>>(collation).transform(
        folded.data(), folded.data() + folded.size());
}

std::vector<FontFamily> mergedFamilies(const std::vector<FontFamily>& families) {
    std::vector<ListedFamily> listed;
    std::map<std::wstring, std::size_t> indexByFoldedName;
    for (const FontFamily& family : families) {
        if (family.name.empty()) {
            continue;
        }
        const auto [at, added] =
            indexByFoldedName.try_emplace(foldedName(family.name), listed.size());
        if (added) {
            listed.emplace_back();
        }
        ListedFamily& into = listed[at->second];
        into.names.addTo(into.family, family.name);
        for (const std::string& other : family.otherNames) {
            into.names.addTo(into.family, other);
        }
        addFaces(into.family, family.faces);
    }
    std::vector<FontFamily> result;
    result.reserve(listed.size());
    for (ListedFamily& entry : listed) {
        result.push_back(std::move(entry.family));
    }
    return result;
}

std::vector<FontFamily> mergedAndSortedFamilies(const std::vector<FontFamily>& families,
                                                const std::locale& collation) {
    std::vector<FontFamily> merged = mergedFamilies(families);
    sortForListing(merged, collation);
    return merged;
}

} // namespace quorvale
