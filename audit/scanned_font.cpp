// SPDX-License-Identifier: MIT
#include "audit/scanned_font.h"

#include "audit/font_verdict.h"
#include "catalogue/family_listing.h"
#include "fontfiles/licence_of_faces.h"
#include "text/text_encoding.h"

#include <algorithm>

namespace quorvale {
namespace {

void fillIfEmpty(std::string& field, std::string& value) {
    if (field.empty()) {
        field = std::move(value);
    }
}

// Faces of one family usually say the same; where one face is silent, a
// sibling's word is the best evidence there is, so the first non-empty wins.
void mergeEvidence(FaceEvidence& into, FaceEvidence& from) {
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

void addFaceToFont(ScannedFont& font, FamilyNames& names, const std::string& path, FontFace face) {
    // A file name may hold any byte but '/' and NUL; it is kept as it is,
    // and each report makes it safe where it writes it.
    for (const std::string& name : face.familyNames) {
        names.addTo(font.family, name);
    }
    if (std::find(font.files.begin(), font.files.end(), path) == font.files.end()) {
        font.files.push_back(path);
    }
    font.declaredLicence = leastFreeWith(std::move(font.declaredLicence), face.licence);
    font.faces.push_back({path, face.index, std::move(face.fullName),
                          std::move(face.postScriptName), std::move(face.licence), std::nullopt,
                          face.evidence.vendorId, face.evidence.manufacturer});
    if (!font.evidence) {
        font.evidence = FaceEvidence{};
    }
    mergeEvidence(*font.evidence, face.evidence);
}

void addReplacedFile(ScannedFont& font, const std::string& file) {
    if (std::find(font.files.begin(), font.files.end(), file) == font.files.end()) {
        font.files.push_back(file);
    }
    const DeclaredLicence replaced = replacedSinceListed(file);
    font.faces.push_back({file, 0, {}, {}, replaced, std::nullopt});
    font.declaredLicence = leastFreeWith(std::move(font.declaredLicence), replaced);
}

void FamilyCollector::addFace(const std::string& path, FontFace face) {
    if (face.familyNames.empty() || face.familyNames.front().empty()) {
        return;
    }
    // Grouped (comparedName()) and sorted by the name as the reports show
    // it, as when names were made safe on reading: a tab or a line break in
    // one reads as a blank.
    Family& family = families_.groupOf(face.familyNames.front());
    addFaceToFont(family.font, family.names, path, std::move(face));
}

std::vector<ScannedFont> FamilyCollector::takeFamilies(const std::locale& collation) {
    std::vector<Family>& families = families_.groups();
    // Each family's font moved once, straight to its place: the families of
    // a whole scan are not held twice over.
    std::vector<ScannedFont> sorted;
    sorted.reserve(families.size());
    for (const std::size_t at : listingOrder(families, collation, [](const Family& family) {
             return asOneLineField(family.font.family.name);
         })) {
        sorted.push_back(std::move(families[at].font));
    }
    families_ = {};
    return sorted;
}

} // namespace quorvale
