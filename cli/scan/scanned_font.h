// SPDX-License-Identifier: MIT
#pragma once
// A font as the scanner found it: a family with its names and, when it came
// from font files, where it came from and what those files say about it.

#include "catalogue/font_family.h"
#include "fontfiles/font_face.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quorvale {

struct FaceSource {
    std::string file;
    long index = 0;
    std::string fullName;
    std::string postScriptName;
    DeclaredLicence licence;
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
};

// Adds what one face of `font` tells: its file, its names not yet known,
// its evidence where the font's is silent, and its licence, the family's
// becoming the least free of its faces'.
// `namesSeen` holds the font's names folded (foldedNamesOf to begin with).
void addFaceToFont(ScannedFont& font, std::unordered_set<std::string>& namesSeen,
                   const std::string& file, const FontFace& face);
std::unordered_set<std::string> foldedNamesOf(const FontFamily& family);

// Gathers faces into families: faces whose listing names are equal, ignoring
// ASCII letter case, are one family however many files they come from.
class FamilyCollector {
public:
    void addFace(const std::string& file, const FontFace& face);
    // The families sorted by name, ignoring ASCII letter case.
    std::vector<ScannedFont> takeFamilies();

private:
    std::vector<ScannedFont> families_;
    std::unordered_map<std::string, std::size_t> indexByName_; // folded name to position
    std::vector<std::unordered_set<std::string>> namesSeen_;   // each family's folded names
};

} // namespace quorvale
