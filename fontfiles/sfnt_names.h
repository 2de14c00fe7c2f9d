#pragma once
// Reads the text records of an sfnt (TrueType, OpenType) font's name table.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

namespace quorvale {

struct SfntText {
    std::uint16_t nameId = 0;
    bool english = false;
    std::string text; // UTF-8, trimmed, control characters replaced
};

// The records that decode to non-empty text, in table order. Records in
// encodings other than UTF-16 and Mac Roman are left out.
std::vector<SfntText> readSfntTexts(FT_Face face);

// The text of name `nameId`, English if there is one, else the first.
std::string preferredText(const std::vector<SfntText>& texts, std::uint16_t nameId);

// Every family name, listing name first: the typographic family (16), else
// the WWS family (21), else the family (1), each in English when present;
// then the others, without repeats that differ only in ASCII letter case.
std::vector<std::string> familyNamesInListingOrder(const std::vector<SfntText>& texts);

} // namespace quorvale
