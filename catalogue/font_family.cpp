// SPDX-License-Identifier: MIT
#include "catalogue/font_family.h"

#include <algorithm>
#include <tuple>

namespace quorvale {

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
