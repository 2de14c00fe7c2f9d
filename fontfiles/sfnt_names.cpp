#include "fontfiles/sfnt_names.h"

#include "catalogue/name_folding.h"
#include "fontfiles/text_encoding.h"

#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <array>
#include <optional>
#include <string_view>

namespace quorvale {
namespace {

constexpr std::array<std::uint16_t, 3> kFamilyNameIds = {
    TT_NAME_ID_TYPOGRAPHIC_FAMILY, TT_NAME_ID_WWS_FAMILY, TT_NAME_ID_FONT_FAMILY};

std::optional<std::string> decodeRecord(const FT_SfntName& record) {
    const std::string_view bytes(reinterpret_cast<const char*>(record.string),
                                 record.string == nullptr ? 0 : record.string_len);
    switch (record.platform_id) {
    case TT_PLATFORM_APPLE_UNICODE:
        return utf8FromUtf16Be(bytes);
    case TT_PLATFORM_ISO: // deprecated, still found in old fonts
        if (record.encoding_id == TT_ISO_ID_10646) {
            return utf8FromUtf16Be(bytes);
        }
        return utf8FromLatin1(bytes); // ASCII or ISO 8859-1
    case TT_PLATFORM_MICROSOFT:
        // Symbol, BMP and full-repertoire records are all UTF-16; the East
        // Asian legacy encodings would need conversion tables we do not carry.
        if (record.encoding_id == TT_MS_ID_SYMBOL_CS || record.encoding_id == TT_MS_ID_UNICODE_CS ||
            record.encoding_id == TT_MS_ID_UCS_4) {
            return utf8FromUtf16Be(bytes);
        }
        return std::nullopt;
    case TT_PLATFORM_MACINTOSH:
        if (record.encoding_id == TT_MAC_ID_ROMAN) {
            return utf8FromMacRoman(bytes);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

bool isEnglish(const FT_SfntName& record) {
    if (record.platform_id == TT_PLATFORM_MICROSOFT) {
        return (record.language_id & 0x3FFu) == 0x09u; // primary language English
    }
    return record.platform_id == TT_PLATFORM_MACINTOSH &&
           record.language_id == TT_MAC_LANGID_ENGLISH;
}

// Names padded with blanks or NULs are common in old fonts; the padding is
// never part of the name.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view padding(" \t\r\n\0", 5);
    const std::size_t first = text.find_first_not_of(padding);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(padding) - first + 1);
}

void addUnlessPresent(std::vector<std::string>& names, const std::string& name) {
    for (const std::string& existing : names) {
        if (equalIgnoringAsciiCase(existing, name)) {
            return;
        }
    }
    names.push_back(name);
}

const SfntText* listingName(const std::vector<SfntText>& texts) {
    for (const bool wantEnglish : {true, false}) {
        for (const std::uint16_t id : kFamilyNameIds) {
            for (const SfntText& entry : texts) {
                if (entry.nameId == id && (entry.english || !wantEnglish)) {
                    return &entry;
                }
            }
        }
    }
    return nullptr;
}

} // namespace

std::vector<SfntText> readSfntTexts(FT_Face face) {
    std::vector<SfntText> texts;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName record{};
        if (FT_Get_Sfnt_Name(face, i, &record) != 0) {
            continue;
        }
        const std::optional<std::string> decoded = decodeRecord(record);
        if (!decoded) {
            continue;
        }
        std::string text = withControlCharactersReplaced(trimmed(*decoded));
        if (!text.empty()) {
            texts.push_back({record.name_id, isEnglish(record), std::move(text)});
        }
    }
    return texts;
}

std::string preferredText(const std::vector<SfntText>& texts, std::uint16_t nameId) {
    const SfntText* first = nullptr;
    for (const SfntText& entry : texts) {
        if (entry.nameId != nameId) {
            continue;
        }
        if (entry.english) {
            return entry.text;
        }
        if (first == nullptr) {
            first = &entry;
        }
    }
    return first == nullptr ? std::string() : first->text;
}

std::vector<std::string> familyNamesInListingOrder(const std::vector<SfntText>& texts) {
    std::vector<std::string> names;
    if (const SfntText* listed = listingName(texts)) {
        names.push_back(listed->text);
    }
    for (const std::uint16_t id : kFamilyNameIds) {
        for (const SfntText& entry : texts) {
            if (entry.nameId == id) {
                addUnlessPresent(names, entry.text);
            }
        }
    }
    return names;
}

} // namespace quorvale
