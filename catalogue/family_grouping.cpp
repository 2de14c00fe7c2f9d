// SPDX-License-Identifier: MIT
#include "catalogue/family_grouping.h"

#include "text/name_folding.h"
#include "text/text_encoding.h"

namespace quorvale {

FamilyNames::FamilyNames(const FontFamily& family) {
    folded_.insert(foldAsciiCase(family.name));
    for (const std::string& other : family.otherNames) {
        folded_.insert(foldAsciiCase(other));
    }
}

bool FamilyNames::addTo(FontFamily& family, std::string_view name) {
    if (name.empty() || !folded_.insert(foldAsciiCase(name)).second) {
        return false;
    }
    if (family.name.empty()) {
        family.name = name;
    } else {
        family.otherNames.emplace_back(name);
    }
    return true;
}

std::string comparedName(std::string_view name) {
    return asOneLineField(name);
}

std::size_t FamilyGrouping::familyOf(std::string_view firstName) {
    return numberByName_.try_emplace(foldAsciiCase(comparedName(firstName)), numberByName_.size())
        .first->second;
}

} // namespace quorvale
