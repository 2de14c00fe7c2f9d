// SPDX-License-Identifier: MIT
#pragma once
// The family names of each face of an sfnt file, read straight from its name
// tables without FreeType: what a font system's list needs to find a family
// under any of its names, fast enough to read every installed font at each
// fetch.

#include "fontfiles/sfnt_tables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvale {

struct SfntFaceFamilyNames {
    long index = 0; // the face's position in its file
    // The family names (name ID 1) in every language the face has them: the
    // names GDI lists the face under, one language or another.
    std::vector<std::string> legacyFamilies;
    // The typographic (16) and WWS (21) family names, in every language,
    // that are not among the above.
    std::vector<std::string> otherFamilies;
};

// One entry per face that has a family name. Nothing when the file is not
// plain sfnt (a bitmap .fon, Type 1, WOFF) or a face is not as a plain
// reading expects.
std::optional<std::vector<SfntFaceFamilyNames>> readSfntFamilyNames(const ReadBytes& read,
                                                                    std::uint64_t fileSize);

} // namespace quorvale
