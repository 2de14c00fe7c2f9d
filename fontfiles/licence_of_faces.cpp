// SPDX-License-Identifier: MIT
#include "fontfiles/licence_of_faces.h"

#include "fontfiles/face_reader.h"
#include "text/name_folding.h"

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

// The face at `location` if it is still one of the family's; `replaced`
// tells a face that is there but belongs to another family.
const FontFace* listedFaceAt(const FontFamily& family, const FaceLocation& location,
                             const ReadingOf& readingOf, bool& replaced) {
    const FontFace* face = faceAt(readingOf(location.file), location.index);
    replaced = face != nullptr && !namesFamily(*face, family);
    return replaced ? nullptr : face;
}

} // namespace

FacesOfFamily facesOfFamily(const FontFamily& family, const ReadingOf& readingOf) {
    FacesOfFamily out;
    for (const FaceLocation& location : family.faces) {
        bool replaced = false;
        if (const FontFace* face = listedFaceAt(family, location, readingOf, replaced)) {
            out.faces.push_back({&location.file, face});
        } else if (replaced && std::find(out.replaced.begin(), out.replaced.end(), location.file) ==
                                   out.replaced.end()) {
            out.replaced.push_back(location.file);
        }
        // Neither: the file's own problems say why.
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

Result<std::vector<FaceLicences>> readFaceLicences(const FontFamily& family) {
    const Result<FaceReader> reader = FaceReader::start();
    if (!reader) {
        return Failure{reader.error()};
    }
    std::map<std::string, FontFileReading> readings;
    const ReadingOf readingOf = [&](const std::string& file) -> const FontFileReading& {
        auto [reading, unread] = readings.try_emplace(file);
        if (unread) {
            reading->second = reader->readFile(file);
        }
        return reading->second;
    };
    std::vector<FaceLicences> licences(family.faces.size());
    for (std::size_t i = 0; i < family.faces.size(); ++i) {
        bool replaced = false;
        const FontFace* face = listedFaceAt(family, family.faces[i], readingOf, replaced);
        if (replaced) {
            licences[i].declared = replacedSinceListed(family.faces[i].file);
        } else if (face != nullptr) {
            licences[i].declared = face->licence;
            licences[i].vendorId = face->evidence.vendorId;
            licences[i].manufacturer = face->evidence.manufacturer;
            if (face->evidence.design) {
                licences[i].typefaceClass = typefaceClassOf(*face->evidence.design);
            }
        }
    }
    return licences;
}

} // namespace quorvale
