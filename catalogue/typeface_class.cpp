// SPDX-License-Identifier: MIT
#include "catalogue/typeface_class.h"

#include "text/name_folding.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace quorvale {
namespace {

// PANOSE's first digit, the family kind.
enum PanoseKind : std::uint8_t { LatinText = 2, LatinHandWritten = 3, LatinDecorative = 4 };

enum class Shape { None, Serif, Sans, Mono, Script, Display };

bool hasBit(const std::array<std::uint32_t, 4>& ranges, int bit) {
    return (ranges[static_cast<std::size_t>(bit / 32)] >> (bit % 32) & 1u) != 0;
}

// What the PANOSE numbers say; nothing for "any" (0), "no fit" (1) and the
// serif styles that are neither plainly serif nor sans (flared, rounded).
// CJK fonts are often marked monospaced (every ideograph is as wide): for
// them only the serif style counts.
Shape panoseShape(const std::array<std::uint8_t, 10>& panose, bool monoCounts) {
    switch (panose[0]) {
    case LatinText: {
        if (monoCounts && panose[3] == 9) { // proportion: monospaced
            return Shape::Mono;
        }
        const std::uint8_t serifStyle = panose[1];
        if (serifStyle >= 2 && serifStyle <= 10) {
            return Shape::Serif;
        }
        if (serifStyle >= 11 && serifStyle <= 13) {
            return Shape::Sans;
        }
        return Shape::None;
    }
    case LatinHandWritten:
        return Shape::Script;
    case LatinDecorative:
        return Shape::Display;
    default:
        return Shape::None;
    }
}

// What the IBM family class says; nothing for "no classification" (0),
// the symbolic class and the reserved ones.
Shape familyClassShape(std::uint16_t familyClass) {
    switch (familyClass >> 8) {
    case 1: // oldstyle serifs
    case 2: // transitional serifs
    case 3: // modern serifs
    case 4: // clarendon serifs
    case 5: // slab serifs
    case 7: // freeform serifs
        return Shape::Serif;
    case 8:
        return Shape::Sans;
    case 9: // ornamentals
        return Shape::Display;
    case 10:
        return Shape::Script;
    default:
        return Shape::None;
    }
}

// Both sources where both speak, and they must agree.
Shape shapeOf(const FaceDesign& design, bool monoCounts) {
    const Shape panose = panoseShape(design.panose, monoCounts);
    const Shape family = familyClassShape(design.familyClass);
    if (panose == Shape::None) {
        return family;
    }
    if (family == Shape::None || family == panose) {
        return panose;
    }
    return Shape::None;
}

// Simplified Chinese by its code page (GB2312), which the Chinese
// alternatives are made for; traditional-only and Japanese fonts are not.
bool isSimplifiedChinese(const FaceDesign& design) {
    return (design.codePageRange1 >> 18 & 1u) != 0;
}

// Scripts whose fonts a Latin alternative cannot stand in for: Hebrew,
// Arabic, the Indic scripts, Thai, Lao, Georgian, Hangul, kana and CJK
// ideographs, Ethiopic and the like (ulUnicodeRange bits).
bool coversOtherScripts(const FaceDesign& design) {
    for (const int bit : {11, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 49,
                          50, 52, 54, 56, 59, 61, 71, 74, 75, 76, 77, 78, 79, 80, 81}) {
        if (hasBit(design.unicodeRange, bit)) {
            return true;
        }
    }
    // Code pages Thai, JIS, GB2312, Korean Wansung, Big5 and Johab.
    return (design.codePageRange1 & 0x003F0000u) != 0;
}

// Words of a family name that give a Chinese class, in Chinese and in the
// romanised and English forms makers use (folded to lower case).
struct ClassWords {
    std::string_view typefaceClass;
    std::array<std::string_view, 7> words;
};

constexpr std::array<ClassWords, 9> kChineseClassWords = {{
    {"黑", {"黑", "hei", "gothic", "sans"}},
    {"宋/明", {"宋", "明", "song", "sung", "ming", "serif", "mincho"}},
    {"圆", {"圆", "圓", "yuan", "round"}},
    {"楷", {"楷", "kai"}},
    {"仿宋", {"仿宋", "fangsong"}},
    {"隶", {"隶", "隸", "lishu"}},
    {"魏碑", {"魏", "weibei"}},
    {"篆", {"篆", "zhuan"}},
    {"行/草", {"行", "草", "xingshu", "caoshu", "手", "shou"}},
}};

bool namesClass(const ClassWords& words, std::string_view name) {
    return std::any_of(words.words.begin(), words.words.end(), [&](std::string_view word) {
        return !word.empty() && name.find(word) != name.npos;
    });
}

// PANOSE is often wrong in CJK fonts (Ming faces marked sans): a Chinese
// class stands only where a name of the family says it too, and no name
// says another (宋黑 is neither).
bool namesConfirm(const std::string& typefaceClass, const std::vector<std::string>& names) {
    bool confirmed = false;
    for (const std::string& name : names) {
        const std::string folded = foldAsciiCase(name);
        for (const ClassWords& words : kChineseClassWords) {
            if (!namesClass(words, folded)) {
                continue;
            }
            if (words.typefaceClass != typefaceClass) {
                return false;
            }
            confirmed = true;
        }
    }
    return confirmed;
}

} // namespace

std::string typefaceClassOf(const FaceDesign& design) {
    if (isSimplifiedChinese(design)) {
        const Shape shape = shapeOf(design, false);
        // Only the two plainest classes: a Chinese script face says "sans"
        // or "serif" as often as 楷 or 行书.
        switch (shape) {
        case Shape::Serif:
            return "宋/明";
        case Shape::Sans:
            return "黑";
        default:
            return {};
        }
    }
    if (coversOtherScripts(design)) {
        return {};
    }
    switch (shapeOf(design, true)) {
    case Shape::Serif:
        return "serif";
    case Shape::Sans:
        return "sans";
    case Shape::Mono:
        return "mono";
    case Shape::Script:
        return "script";
    case Shape::Display:
        return "display";
    case Shape::None:
        break;
    }
    return {};
}

std::string typefaceClassOfFamily(const std::vector<std::string>& faceClasses,
                                  const std::vector<std::string>& names) {
    if (faceClasses.empty() || faceClasses.front().empty()) {
        return {};
    }
    const std::string& chosen = faceClasses.front();
    const bool agree = std::all_of(faceClasses.begin(), faceClasses.end(),
                                   [&](const std::string& each) { return each == chosen; });
    if (!agree) {
        return {};
    }
    if ((chosen == "宋/明" || chosen == "黑") && !namesConfirm(chosen, names)) {
        return {};
    }
    return chosen;
}

} // namespace quorvale
