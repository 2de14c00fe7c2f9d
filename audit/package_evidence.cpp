// SPDX-License-Identifier: MIT
#include "audit/package_evidence.h"

#include <algorithm>

namespace quorvale {

void addPackageLicences(std::vector<ScannedFont>& fonts, const PackageLicenceLookup& lookup) {
    std::vector<std::string> files;
    for (const ScannedFont& font : fonts) {
        for (const FaceSource& face : font.faces) {
            files.push_back(face.file);
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    if (files.empty()) {
        return;
    }
    const std::vector<std::optional<PackageLicence>> licences = lookup(files);
    for (ScannedFont& font : fonts) {
        for (FaceSource& face : font.faces) {
            const auto at = std::lower_bound(files.begin(), files.end(), face.file);
            face.package = licences.at(static_cast<std::size_t>(at - files.begin()));
        }
    }
}

std::optional<PackageLicence> packageLicenceOf(const ScannedFont& font) {
    std::optional<PackageLicence> least;
    for (const FaceSource& face : font.faces) {
        if (face.package) {
            least = least ? leastFree(*least, *face.package) : *face.package;
        }
    }
    return least;
}

std::optional<LicenceAnswer> licenceAnswerOf(const ScannedFont& font) {
    const std::vector<FaceLicences> faces = faceLicencesOf(font);
    // A font known by name alone has an answer only where its maker's rule
    // gives one.
    if (faces.empty() && !font.maker) {
        return std::nullopt;
    }
    return answerFor(faces, font.maker);
}

std::vector<FaceLicences> faceLicencesOf(const ScannedFont& font) {
    std::vector<FaceLicences> faces;
    for (const FaceSource& face : font.faces) {
        faces.push_back({face.licence, face.package, face.vendorId, face.manufacturer});
    }
    return faces;
}

} // namespace quorvale
