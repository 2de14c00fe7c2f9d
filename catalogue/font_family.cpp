// SPDX-License-Identifier: MIT
#include "catalogue/font_family.h"

#include "catalogue/name_folding.h"

#include <algorithm>
#include <tuple>

namespace quorvale {

void addOtherName(FontFamily& family, std::string_view name) {
    const auto same = [name](std::string_view known) {
        return equalIgnoringAsciiCase(known, name);
    };
    if (name.empty() || same(family.name) ||
        std::any_of(family.otherNames.begin(), family.otherNames.end(), same)) {
        return;
    }
    family.otherNames.emplace_back(name);
}

void addFaces(FontFamily& family, const std::vector<FaceLocation>& faces) {
    std::vector<FaceLocation>& all = family.faces;
    all.insert(all.end(), faces.begin(), faces.end());
    const auto byPlace = [](const FaceLocation& a, const FaceLocation& b) {
        return std::tie(a.file, a.index) < std::tie(b.file, b.index);
    };
    std::sort(all.begin(), all.end(), byPlace);
    all.erase(std::unique(all.begin(), all.end()), all.end());
}

} // namespace quorvale
