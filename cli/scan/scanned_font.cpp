// SPDX-License-Identifier: MIT
#include "cli/scan/scanned_font.h"

#include "catalogue/name_folding.h"
#include "text/text_encoding.h"

#include <algorithm>

namespace quorvale {
namespace {

void addUnlessPresent(std::vector<std::string>& list, const std::string& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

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

std::unordered_set<std::string> foldedNamesOf(const FontFamily& family) {
    std::unordered_set<std::string> names{foldAsciiCase(family.name)};
    for (const std::string& other : family.otherNames) {
        names.insert(foldAsciiCase(other));
    }
    return names;
}

void addFaceToFont(ScannedFont& font, std::unordered_set<std::string>& namesSeen,
                   const std::string& path, const FontFace& face) {
    // A file name may hold any byte but '/' and NUL; a line break or an
    // escape in one must not reach a report as it is.
    const std::string file = withEveryControlCharacterReplaced(path);
    // One hash lookup per name: faces of a hostile font carry thousands.
    for (const std::string& name : face.familyNames) {
        if (namesSeen.insert(foldAsciiCase(name)).second) {
            font.family.otherNames.push_back(name);
        }
    }
    addUnlessPresent(font.files, file);
    font.faces.push_back({file, face.index, face.fullName, face.postScriptName, face.licence});
    if (!font.evidence) {
        font.evidence = FaceEvidence{};
    }
    mergeEvidence(*font.evidence, face.evidence);
    font.declaredLicence =
        font.declaredLicence ? leastFree(*font.declaredLicence, face.licence) : face.licence;
}

void FamilyCollector::addFace(const std::string& path, const FontFace& face) {
    if (face.familyNames.empty()) {
        return;
    }
    const std::string& listed = face.familyNames.front();
    const auto [slot, isNew] = indexByName_.try_emplace(foldAsciiCase(listed), families_.size());
    if (isNew) {
        families_.push_back({{listed, {}}, {}, {}, std::nullopt, std::nullopt});
        namesSeen_.push_back({slot->first});
    }
    addFaceToFont(families_[slot->second], namesSeen_[slot->second], path, face);
}

std::vector<ScannedFont> FamilyCollector::takeFamilies() {
    std::stable_sort(families_.begin(), families_.end(),
                     [](const ScannedFont& a, const ScannedFont& b) {
                         return foldAsciiCase(a.family.name) < foldAsciiCase(b.family.name);
                     });
    indexByName_.clear();
    namesSeen_.clear();
    return std::move(families_);
}

} // namespace quorvale
