// SPDX-License-Identifier: MIT
#include "cli/scan/scanned_font.h"

#include "catalogue/name_folding.h"
#include "text/text_encoding.h"

#include <algorithm>

namespace quorvale {
namespace {

void fillIfEmpty(std::string& field, const std::string& value) {
    if (field.empty()) {
        field = value;
    }
}

// Faces of one family usually say the same; where one face is silent, a
// sibling's word is the best evidence there is, so the first non-empty wins.
void mergeEvidence(FaceEvidence& into, const FaceEvidence& from) {
    fillIfEmpty(into.copyright, from.copyright);
    fillIfEmpty(into.manufacturer, from.manufacturer);
    fillIfEmpty(into.vendorId, from.vendorId);
    fillIfEmpty(into.licenceDescription, from.licenceDescription);
    fillIfEmpty(into.licenceUrl, from.licenceUrl);
    if (!into.fsType) {
        into.fsType = from.fsType;
    }
}

} // namespace

void addFaceToFont(ScannedFont& font, FamilyNames& names, const std::string& path,
                   const FontFace& face) {
    // A file name may hold any byte but '/' and NUL; a line break or an
    // escape in one must not reach a report as it is.
    const std::string file = withBreaksAndControlCharactersReplaced(path);
    for (const std::string& name : face.familyNames) {
        names.addTo(font.family, name);
    }
    if (std::find(font.files.begin(), font.files.end(), file) == font.files.end()) {
        font.files.push_back(file);
    }
    font.faces.push_back({file, face.index, face.fullName, face.postScriptName, face.licence});
    if (!font.evidence) {
        font.evidence = FaceEvidence{};
    }
    mergeEvidence(*font.evidence, face.evidence);
    font.declaredLicence =
        font.declaredLicence ? leastFree(*font.declaredLicence, face.licence) : face.licence;
}

void FamilyCollector::addFace(const std::string& path, const FontFace& face) {
    if (face.familyNames.empty() || face.familyNames.front().empty()) {
        return;
    }
    const std::size_t number = grouping_.familyOf(face.familyNames.front());
    if (number == families_.size()) {
        families_.emplace_back();
        names_.emplace_back();
    }
    addFaceToFont(families_[number], names_[number], path, face);
}

std::vector<ScannedFont> FamilyCollector::takeFamilies() {
    std::stable_sort(families_.begin(), families_.end(),
                     [](const ScannedFont& a, const ScannedFont& b) {
                         return foldAsciiCase(a.family.name) < foldAsciiCase(b.family.name);
                     });
    grouping_ = {};
    names_.clear();
    return std::move(families_);
}

} // namespace quorvale
