// SPDX-License-Identifier: MIT
#include "fontfiles/face_licences.h"

#include "fontfiles/face_reader.h"

#include <map>
#include <string>

namespace quorvale {

std::vector<std::optional<DeclaredLicence>>
declaredLicencesOfFaces(const std::vector<FaceLocation>& faces) {
    const FaceReader reader;
    std::map<std::string, FontFileReading> readings;
    std::vector<std::optional<DeclaredLicence>> licences;
    licences.reserve(faces.size());
    for (const FaceLocation& location : faces) {
        auto [reading, unread] = readings.try_emplace(location.file);
        if (unread) {
            reading->second = reader.readFile(location.file);
        }
        std::optional<DeclaredLicence>& licence = licences.emplace_back();
        for (const FontFace& face : reading->second.faces) {
            if (face.index == location.index) {
                licence = face.licence;
            }
        }
    }
    return licences;
}

} // namespace quorvale
