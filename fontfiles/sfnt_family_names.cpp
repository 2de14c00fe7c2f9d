// SPDX-License-Identifier: MIT
#include "fontfiles/sfnt_family_names.h"

#include "catalogue/font_family.h"
#include "catalogue/name_folding.h"
#include "fontfiles/sfnt_names.h"

#include <algorithm>
#include <array>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

namespace quorvale {
namespace {

constexpr std::uint16_t kFamilyId = 1;
constexpr std::uint16_t kSubfamilyId = 2;
constexpr std::uint16_t kTypographicFamilyId = 16;
constexpr std::uint16_t kTypographicSubfamilyId = 17;
constexpr std::uint16_t kWwsFamilyId = 21;
constexpr std::uint16_t kWwsSubfamilyId = 22;

// The words of a style name that say its weight, width or slope, as
// DirectWrite's font family model reads them.
constexpr std::array<std::string_view, 48> kWeightWidthSlopeWords = {
    "black",          "bold",          "book",          "cond",           "condensed",
    "compressed",     "demi",          "demibold",      "expanded",       "extended",
    "extra",          "extrablack",    "extrabold",     "extracondensed", "extraexpanded",
    "extralight",     "hairline",      "heavy",         "inclined",       "ital",
    "italic",         "kursiv",        "light",         "medium",         "narrow",
    "normal",         "oblique",       "obl",           "regular",        "roman",
    "semi",           "semibold",      "semicondensed", "semiexpanded",   "semilight",
    "slanted",        "thin",          "ultra",         "ultrablack",     "ultrabold",
    "ultracondensed", "ultraexpanded", "ultralight",    "upright",        "wide",
    "extrathin",      "ultrathin",     "nord"};

bool saysWeightWidthOrSlope(std::string_view word) {
    const std::string folded = foldAsciiCase(word);
    return std::find(kWeightWidthSlopeWords.begin(), kWeightWidthSlopeWords.end(), folded) !=
           kWeightWidthSlopeWords.end();
}

// The family DirectWrite groups a face under: its family and style names'
// words without those of weight, width and slope ("Liberation Sans Narrow"
// is a width of "Liberation Sans", "Allerta" in style "Stencil" is
// "Allerta Stencil"). Licence records may know a font by that name only.
std::string weightWidthSlopeFamily(const std::vector<SfntText>& texts) {
    std::string family;
    std::string style;
    for (const auto& [familyId, styleId] :
         {std::pair{kWwsFamilyId, kWwsSubfamilyId},
          std::pair{kTypographicFamilyId, kTypographicSubfamilyId},
          std::pair{kFamilyId, kSubfamilyId}}) {
        family = preferredText(texts, familyId);
        if (!family.empty()) {
            style = preferredText(texts, styleId);
            break;
        }
    }
    if (style.empty()) {
        style = preferredText(texts, kSubfamilyId);
    }
    std::string derived;
    std::istringstream words(family + ' ' + style);
    for (std::string word; words >> word;) {
        if (!saysWeightWidthOrSlope(word)) {
            derived += (derived.empty() ? "" : " ") + word;
        }
    }
    return derived;
}

// Each name once, ignoring ASCII letter case; texts longer than any font
// name are not names.
class DistinctNames {
public:
    void add(const std::string& name, std::vector<std::string>& into) {
        if (!name.empty() && name.size() <= kLongestName &&
            seen_.insert(foldAsciiCase(name)).second) {
            into.push_back(name);
        }
    }

private:
    std::set<std::string> seen_;
};

SfntFaceFamilyNames namesOf(const std::vector<SfntText>& texts, long index) {
    SfntFaceFamilyNames face;
    face.index = index;
    DistinctNames seen;
    for (const SfntText& text : texts) {
        if (text.nameId == kFamilyId) {
            seen.add(text.text, face.legacyFamilies);
        }
    }
    for (const std::uint16_t id : {kTypographicFamilyId, kWwsFamilyId}) {
        for (const SfntText& text : texts) {
            if (text.nameId == id) {
                seen.add(text.text, face.otherFamilies);
            }
        }
    }
    seen.add(weightWidthSlopeFamily(texts), face.otherFamilies);
    return face;
}

} // namespace

std::optional<std::vector<SfntFaceFamilyNames>> readSfntFamilyNames(const ReadBytes& read,
                                                                    std::uint64_t fileSize) {
    const std::optional<std::vector<std::uint32_t>> offsets = sfntFaceOffsets(read, fileSize);
    if (!offsets) {
        return std::nullopt;
    }
    std::vector<SfntFaceFamilyNames> faces;
    for (std::size_t i = 0; i < offsets->size(); ++i) {
        const std::optional<SfntFaceTables> tables =
            readSfntFaceTables(read, fileSize, (*offsets)[i]);
        if (!tables) {
            return std::nullopt;
        }
        SfntFaceFamilyNames face =
            namesOf(readSfntTexts(nameRecordsOf(tables->nameTable)).texts, static_cast<long>(i));
        if (!face.legacyFamilies.empty() || !face.otherFamilies.empty()) {
            faces.push_back(std::move(face));
        }
    }
    return faces;
}

} // namespace quorvale
