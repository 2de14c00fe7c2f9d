// SPDX-License-Identifier: MIT
#include "fontfiles/licence_of_faces.h"

#include "fontfiles/face_reader.h"

#include <map>

namespace quorvale {

std::optional<DeclaredLicence> declaredLicenceOf(const std::vector<FaceLocation>& faces) {
    const FaceReader reader;
    std::map<std::string, FontFileReading> readings;
    std::optional<DeclaredLicence> least;
    for (const FaceLocation& location : faces) {
        auto [reading, unread] = readings.try_emplace(location.file);
        if (unread) {
            reading->second = reader.readFile(location.file);
        }
        for (const FontFace& face : reading->second.faces) {
            if (face.index == location.index) {
                least = least ? leastFree(*least, face.licence) : face.licence;
            }
        }
    }
    return least;
}

} // namespace quorvale
