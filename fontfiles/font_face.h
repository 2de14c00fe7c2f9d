// SPDX-License-Identifier: MIT
#pragma once
// What the scanner learns from one face of a font file: the names that can
// identify it in the licence database, and the evidence a person needs to
// judge a font the database does not know.

#include "catalogue/typeface_class.h"
#include "licensing/declared_licence.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvale {

struct FaceEvidence {
    std::string copyright;                 // name ID 0, or a Type 1 font's notice
    std::string manufacturer;              // name ID 8
    std::string vendorId;                  // OS/2 achVendID, trailing blanks dropped
    std::string licenceDescription;        // name ID 13
    std::string licenceUrl;                // name ID 14
    std::optional<std::uint16_t> fsType;   // OS/2 embedding permissions, when the face has OS/2
    std::optional<FaceDesign> design = {}; // OS/2 PANOSE, family class, scripts; when it has OS/2

    bool operator==(const FaceEvidence&) const = default;
};

struct FontFace {
    long index = 0; // position in a collection; 0 for a single font
    // Every family name in every language (name IDs 16, 21 and 1), without
    // repeats; the first is the one to list the family under.
    std::vector<std::string> familyNames;
    std::string fullName;
    std::string postScriptName;
    FaceEvidence evidence;
    DeclaredLicence licence; // what the evidence declares
};

// One file's faces and, in one line each, what could not be read of it.
struct FontFileReading {
    std::vector<FontFace> faces;
    std::vector<std::string> problems;
};

// Words for the embedding permissions in an OS/2 fsType value, such as
// "editable" or "restricted, no subsetting".
std::string embeddingDescription(std::uint16_t fsType);

} // namespace quorvale
