// SPDX-License-Identifier: MIT
#pragma once
// The class of a font the licence database does not know, from what its
// file says of its design: the OS/2 table's PANOSE numbers and family
// class, and which scripts it covers. Only a class the file states plainly
// is given: a wrong class offers a wrong alternative, so where the fields
// are missing, say "no fit", disagree, or the font is for a script the
// alternatives do not serve, the class is left unsaid.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvale {

// The OS/2 fields that describe a face's design, as stored.
struct FaceDesign {
    std::array<std::uint8_t, 10> panose{};
    std::uint16_t familyClass = 0;               // sFamilyClass: class in the high byte
    std::array<std::uint32_t, 4> unicodeRange{}; // ulUnicodeRange1-4
    std::uint32_t codePageRange1 = 0;            // zero in OS/2 version 0, which has none

    bool operator==(const FaceDesign&) const = default;
};

// One of the classes of catalogue/alternatives.txt ("黑", "宋/明", "serif",
// "sans", "mono", "script", "display"), or empty when the file does not
// say plainly.
std::string typefaceClassOf(const FaceDesign& design);

// The class all of a family's faces agree on; empty when one says nothing
// or two disagree. A Chinese class (黑, 宋/明) stands only where one of the
// family's `names` says it too (黑体, Hei, Sans; 宋, 明, Song, Ming, Serif)
// and none says another (楷, 圆, 隶, 行书...): CJK fonts' PANOSE numbers are
// often wrong.
std::string typefaceClassOfFamily(const std::vector<std::string>& faceClasses,
                                  const std::vector<std::string>& names);

} // namespace quorvale
