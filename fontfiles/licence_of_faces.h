// SPDX-License-Identifier: MIT
#pragma once
// What a listed family's font files say about it. The font system lists a
// family with the places of its faces; the files are read later (when a
// tooltip is first shown, or after the listing in an audit), and by then a
// file may hold another font. A face is taken as the family's only when it
// still carries one of the family's names. The window and quorvale-scan both
// go through here, so they agree on which faces count and on the licence.

#include "base/result.h"
#include "catalogue/font_family.h"
#include "fontfiles/font_face.h"
#include "licensing/declared_licence.h"
#include "licensing/licence_answer.h"

#include <functional>
#include <string>
#include <vector>

namespace quorvale {

struct ListedFace {
    const std::string* file;
    const FontFace* face;
};

struct FacesOfFamily {
    std::vector<ListedFace> faces;     // found where listed, carrying a name of the family
    std::vector<std::string> replaced; // files whose face no longer names the family
};

// The reading of a file; called once per face location, so cache if needed.
using ReadingOf = std::function<const FontFileReading&(const std::string& file)>;

FacesOfFamily facesOfFamily(const FontFamily& family, const ReadingOf& readingOf);

// For the window's tooltip, one entry per face of `family.faces`, in order:
// what the face there declares and who it says made it; no declaration when
// its file could not be read or holds no such face; unknown, saying why,
// when the face there no longer carries a name of the family. The packages
// are left to the caller. Reads each file once. A failure only when the
// files cannot be read at all (FreeType cannot start).
Result<std::vector<FaceLicences>> readFaceLicences(const FontFamily& family);

// The verdict given for a family whose file changed since it was listed.
DeclaredLicence replacedSinceListed(const std::string& file);

} // namespace quorvale
