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

// Names of each family, keyed by its folded first name, in first-seen order.
std::vector<std::vector<LocalizedName>> groupFaces(const std::vector<FaceNames>& faces) {
    std::vector<std::vector<LocalizedName>> families;
    std::map<std::string, std::size_t> familyByKey;
    for (const FaceNames& face : faces) {
        if (face.empty() || face.front().text.empty()) {
            continue;
        }
        const auto [at, added] =
            familyByKey.try_emplace(foldAsciiCase(face.front().text), families.size());
        if (added) {
            families.emplace_back();
        }
        for (const LocalizedName& name : face) {
            addUnique(families[at->second], name);
        }
    }
    return families;
}

} // namespace

std::vector<FontFamily> familiesFromFaces(const std::vector<FaceNames>& faces,
                                          std::string_view language, const std::locale& collation) {
    std::vector<FontFamily> families;
    for (const auto& names : groupFaces(faces)) {
        FontFamily& family = families.emplace_back(FontFamily{listedName(names, language), {}});
        for (const LocalizedName& name : names) {
            addOtherName(family, name.text);
        }
    }
    return inListingOrder(families, collation);
}

} // namespace quorvale
