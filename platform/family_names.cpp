// SPDX-License-Identifier: MIT
#include "platform/family_names.h"

#include "catalogue/family_listing.h"
#include "catalogue/name_folding.h"

#include <algorithm>
#include <map>

namespace quorvale {
namespace {

std::string_view primaryLanguage(std::string_view tag) {
    return tag.substr(0, tag.find('-'));
}

// 2: the same tag, 1: the same primary language, 0: neither.
int languageFit(std::string_view candidate, std::string_view wanted) {
    if (candidate.empty() || wanted.empty()) {
        return 0;
    }
    if (equalIgnoringAsciiCase(candidate, wanted)) {
        return 2;
    }
    return equalIgnoringAsciiCase(primaryLanguage(candidate), primaryLanguage(wanted)) ? 1 : 0;
}

void addUnique(std::vector<LocalizedName>& names, const LocalizedName& name) {
    const bool known = std::any_of(names.begin(), names.end(),
                                   [&](const LocalizedName& n) { return n.text == name.text; });
    if (!known && !name.text.empty()) {
        names.push_back(name);
    }
}

std::string listedName(const std::vector<LocalizedName>& names, std::string_view language) {
    const LocalizedName* best = &names.front();
    int bestFit = 0;
    for (const LocalizedName& name : names) {
        const int fit = languageFit(name.language, language);
        if (fit > bestFit) {
            best = &name;
            bestFit = fit;
        }
    }
    return best->text;
}

struct FaceGroup {
    std::vector<LocalizedName> names;
    std::vector<FaceLocation> locations;
};

// Names and faces of each family, keyed by its folded first name, in
// first-seen order.
std::vector<FaceGroup> groupFaces(const std::vector<FaceNames>& faces,
                                  const std::vector<FaceLocation>& locations) {
    std::vector<FaceGroup> families;
    std::map<std::string, std::size_t> familyByKey;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const FaceNames& face = faces[i];
        if (face.empty() || face.front().text.empty()) {
            continue;
        }
        const auto [at, added] =
            familyByKey.try_emplace(foldAsciiCase(face.front().text), families.size());
        if (added) {
            families.emplace_back();
        }
        FaceGroup& family = families[at->second];
        for (const LocalizedName& name : face) {
            addUnique(family.names, name);
        }
        if (i < locations.size()) {
            family.locations.push_back(locations[i]);
        }
    }
    return families;
}

} // namespace

std::vector<FontFamily> familiesFromFaces(const std::vector<FaceNames>& faces,
                                          std::string_view language, const std::locale& collation,
                                          const std::vector<FaceLocation>& locations) {
    std::vector<FontFamily> families;
    for (const FaceGroup& group : groupFaces(faces, locations)) {
        const std::vector<LocalizedName>& names = group.names;
        FontFamily& family = families.emplace_back(FontFamily{listedName(names, language), {}});
        for (const LocalizedName& name : names) {
            addOtherName(family, name.text);
        }
        addFaces(family, group.locations);
    }
    return inListingOrder(families, collation);
}

} // namespace quorvale
