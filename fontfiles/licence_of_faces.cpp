// SPDX-License-Identifier: MIT
#include "fontfiles/licence_of_faces.h"

#include "catalogue/name_folding.h"
#include "fontfiles/face_reader.h"

#include <algorithm>
#include <map>

namespace quorvale {
namespace {

bool namesFamily(const FontFace& face, const FontFamily& family) {
    return std::any_of(face.familyNames.begin(), face.familyNames.end(),
                       [&](const std::string& name) {
                           return equalIgnoringAsciiCase(name, family.name) ||
                                  std::any_of(family.otherNames.begin(), family.otherNames.end(),
                                              [&](const std::string& other) {
                                                  return equalIgnoringAsciiCase(name, other);
                                              });
                       });
}

const FontFace* faceAt(const FontFileReading& reading, long index) {
    const auto found = std::find_if(reading.faces.begin(), reading.faces.end(),
                                    [&](const FontFace& face) { return face.index == index; });
    return found == reading.faces.end() ? nullptr : &*found;
}

} // namespace

FacesOfFamily facesOfFamily(const FontFamily& family, const ReadingOf& readingOf) {
    FacesOfFamily out;
    for (const FaceLocation& location : family.faces) {
        const FontFace* face = faceAt(readingOf(location.file), location.index);
        if (face == nullptr) {
            continue; // the file's own problems say why
        }
        if (namesFamily(*face, family)) {
            out.faces.push_back({&location.file, face});
        } else if (std::find(out.replaced.begin(), out.replaced.end(), location.file) ==
                   out.replaced.end()) {
            out.replaced.push_back(location.file);
        }
    }
    return out;
}

DeclaredLicence replacedSinceListed(const std::string& file) {
    DeclaredLicence licence;
    licence.verdict = LicenceVerdict::Unknown;
    licence.basis = "the font file " + file + " changed since the fonts were listed";
    licence.source = LicenceSource::FileChanged;
    return licence;
}

std::optional<DeclaredLicence> declaredLicenceOf(const FacesOfFamily& faces) {
    std::optional<DeclaredLicence> least;
    for (const ListedFace& listed : faces.faces) {
        least = least ? leastFree(*least, listed.face->licence) : listed.face->licence;
    }
    if (!faces.replaced.empty()) {
        const DeclaredLicence replaced = replacedSinceListed(faces.replaced.front());
        least = least ? leastFree(replaced, *least) : replaced;
    }
    return least;
}

Result<std::optional<DeclaredLicence>> readDeclaredLicence(const FontFamily& family) {
    const Result<FaceReader> reader = FaceReader::start();
    if (!reader) {
        return Failure{reader.error()};
    }
    std::map<std::string, FontFileReading> readings;
    const FacesOfFamily faces =
        facesOfFamily(family, [&](const std::string& file) -> const FontFileReading& {
            auto [reading, unread] = readings.try_emplace(file);
            if (unread) {
                reading->second = reader->readFile(file);
            }
            return reading->second;
        });
    return declaredLicenceOf(faces);
}

} // namespace quorvale
