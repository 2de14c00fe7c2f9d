// SPDX-License-Identifier: MIT
#pragma once
// A font as the scanner found it: a family with its names and, when it came
// from font files, where it came from and what those files say about it.

#include "catalogue/family_grouping.h"
#include "catalogue/font_family.h"
#include "fontfiles/font_face.h"
#include "licensing/licence_answer.h"
#include "licensing/package_licence.h"

#include <locale>
#include <optional>
#include <string>
#include <vector>

namespace quorvale {

struct FaceSource {
    std::string file;
    long index = 0;
    std::string fullName;
    std::string postScriptName;
    DeclaredLicence licence;
    // What the package that installed the file says; nothing when no
    // package owns it or package evidence was not asked for.
    std::optional<PackageLicence> package;
    // Who the face says made it: its OS/2 vendor ID and manufacturer record.
    std::string vendorId = {};
    std::string manufacturer = {};
};

struct ScannedFont {
    FontFamily family;
    std::vector<std::string> files;
    std::vector<FaceSource> faces;
    // Only fonts read from files have evidence; names from a list or from the
    // system's font list have none.
    std::optional<FaceEvidence> evidence;
    // The least free of the licences its faces declare; none without files.
    std::optional<DeclaredLicence> declaredLicence;
    // Who made it, for a font the licence database does not know, where the
    // table of makers knows (licensing/font_maker_of.h).
    std::optional<FontMakerEvidence> maker = {};
};

// Adds what one face of `font` tells: its file, its names not yet known,
// its evidence where the font's is silent, and its licence, the family's
// becoming the least free of its faces'.
// `names` are the font's names (FamilyNames(font.family) to begin with).
void addFaceToFont(ScannedFont& font, FamilyNames& names, const std::string& file,
                   const FontFace& face);

// Adds a file that no longer holds a face of the font it was listed for: it
// changed since the fonts were listed, so the font's verdict is at most
// unknown.
void addReplacedFile(ScannedFont& font, const std::string& file);

// Gathers faces into families as catalogue/family_grouping.h says, their
// listing names first.
class FamilyCollector {
public:
    void addFace(const std::string& file, const FontFace& face);
    // The families sorted by name as the installed fonts are listed
    // (catalogue/family_listing.h), under `collation`.
    std::vector<ScannedFont> takeFamilies(const std::locale& collation);

private:
    struct Family {
        ScannedFont font;
        FamilyNames names;
    };
    FamilyGroups<Family> families_;
};

} // namespace quorvale
