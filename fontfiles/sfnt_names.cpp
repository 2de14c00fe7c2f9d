// SPDX-License-Identifier: MIT
#include "fontfiles/sfnt_names.h"

#include "catalogue/family_grouping.h"
#include "catalogue/font_family.h"
#include "fontfiles/legacy_encoding.h"
#include "licensing/name_markers.h"
#include "text/mac_single_byte.h"
#include "text/text_encoding.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_IDS_H

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace quorvale {
namespace {

constexpr std::array<std::uint16_t, 3> kFamilyNameIds = {
    TT_NAME_ID_TYPOGRAPHIC_FAMILY, TT_NAME_ID_WWS_FAMILY, TT_NAME_ID_FONT_FAMILY};

std::optional<LegacyEncoding> windowsLegacyEncoding(FT_UShort encodingId) {
    switch (encodingId) {
    case TT_MS_ID_SJIS:
        return LegacyEncoding::ShiftJis;
    case TT_MS_ID_PRC:
        return LegacyEncoding::Gbk;
    case TT_MS_ID_BIG_5:
        return LegacyEncoding::Big5;
    case TT_MS_ID_WANSUNG:
        return LegacyEncoding::Wansung;
    case TT_MS_ID_JOHAB:
        return LegacyEncoding::Johab;
    default:
        return std::nullopt;
    }
}

std::optional<LegacyEncoding> macLegacyEncoding(FT_UShort script) {
    switch (script) {
    case TT_MAC_ID_JAPANESE:
        return LegacyEncoding::MacJapanese;
    case TT_MAC_ID_TRADITIONAL_CHINESE:
        return LegacyEncoding::MacChineseTraditional;
    case TT_MAC_ID_KOREAN:
        return LegacyEncoding::MacKorean;
    case TT_MAC_ID_SIMPLIFIED_CHINESE:
        return LegacyEncoding::MacChineseSimplified;
    default:
        return std::nullopt;
    }
}

// Windows records in the legacy encodings hold 16-bit units: a double-byte
// character fills one, a single-byte character sits in one after a zero
// byte. No character of these encodings has a zero byte, so dropping them
// gives the plain byte string either way.
std::string withoutZeroBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        if (c != '\0') {
            out.push_back(c);
        }
    }
    return out;
}

std::optional<std::string> decodeRecord(const SfntNameRecord& record) {
    const std::string_view bytes = record.text;
    switch (record.platformId) {
    case TT_PLATFORM_APPLE_UNICODE:
        return utf8FromUtf16Be(bytes);
    case TT_PLATFORM_ISO: // deprecated, still found in old fonts
        if (record.encodingId == TT_ISO_ID_10646) {
            return utf8FromUtf16Be(bytes);
        }
        return utf8FromLatin1(bytes); // ASCII or ISO 8859-1
    case TT_PLATFORM_MICROSOFT:
        // Symbol, BMP and full-repertoire records are all UTF-16.
        if (record.encodingId == TT_MS_ID_SYMBOL_CS || record.encodingId == TT_MS_ID_UNICODE_CS ||
            record.encodingId == TT_MS_ID_UCS_4) {
            return utf8FromUtf16Be(bytes);
        }
        if (const std::optional<LegacyEncoding> legacy = windowsLegacyEncoding(record.encodingId)) {
            return utf8FromLegacy(withoutZeroBytes(bytes), *legacy);
        }
        return std::nullopt;
    case TT_PLATFORM_MACINTOSH:
        if (std::optional<std::string> single =
                utf8FromMacSingleByte(bytes, record.encodingId, record.languageId)) {
            return single;
        }
        if (record.encodingId == TT_MAC_ID_ROMAN) {
            return utf8FromMacRoman(bytes);
        }
        if (const std::optional<LegacyEncoding> legacy = macLegacyEncoding(record.encodingId)) {
            return utf8FromLegacy(bytes, *legacy);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::string_view windowsLanguage(FT_UShort lcid) {
    switch (lcid & 0x3FFu) { // the primary language
    case 0x04:
        return lcid == 0x0804 || lcid == 0x1004 ? "zh-hans" : "zh-hant"; // PRC, Singapore
    case 0x06:
        return "da";
    case 0x07:
        return "de";
    case 0x09:
        return "en";
    case 0x0A:
        return "es";
    case 0x0C:
        return "fr";
    case 0x10:
        return "it";
    case 0x11:
        return "ja";
    case 0x12:
        return "ko";
    case 0x13:
        return "nl";
    case 0x14:
        return "no";
    case 0x16:
        return "pt";
    case 0x19:
        return "ru";
    case 0x1D:
        return "sv";
    default:
        return {};
    }
}

std::string_view macLanguage(FT_UShort language) {
    constexpr std::array<std::pair<FT_UShort, std::string_view>, 15> kLanguages = {{
        {TT_MAC_LANGID_ENGLISH, "en"},
        {TT_MAC_LANGID_FRENCH, "fr"},
        {TT_MAC_LANGID_GERMAN, "de"},
        {TT_MAC_LANGID_ITALIAN, "it"},
        {TT_MAC_LANGID_DUTCH, "nl"},
        {TT_MAC_LANGID_SWEDISH, "sv"},
        {TT_MAC_LANGID_SPANISH, "es"},
        {TT_MAC_LANGID_DANISH, "da"},
        {TT_MAC_LANGID_PORTUGUESE, "pt"},
        {TT_MAC_LANGID_NORWEGIAN, "no"},
        {TT_MAC_LANGID_JAPANESE, "ja"},
        {TT_MAC_LANGID_CHINESE_TRADITIONAL, "zh-hant"},
        {TT_MAC_LANGID_KOREAN, "ko"},
        {TT_MAC_LANGID_RUSSIAN, "ru"},
        {TT_MAC_LANGID_CHINESE_SIMPLIFIED, "zh-hans"},
    }};
    for (const auto& [id, tag] : kLanguages) {
        if (id == language) {
            return tag;
        }
    }
    return {};
}

std::string_view languageOf(const SfntNameRecord& record) {
    switch (record.platformId) {
    case TT_PLATFORM_MICROSOFT:
        return windowsLanguage(record.languageId);
    case TT_PLATFORM_MACINTOSH:
        return macLanguage(record.languageId);
    default:
        return {};
    }
}

int platformRank(const SfntNameRecord& record) {
    switch (record.platformId) {
    case TT_PLATFORM_MICROSOFT:
        return record.languageId == TT_MS_LANGID_ENGLISH_UNITED_STATES ? 0 : 1;
    case TT_PLATFORM_MACINTOSH:
        return 3;
    default:
        return 2;
    }
}

// The names of the font itself: family, style, unique, full, version and
// PostScript names (1 to 6), the typographic and WWS family and style names
// (16, 17, 21, 22). Every other record can speak of the right to use the
// font (the copyright, trademark, manufacturer, designer, description,
// vendor and designer URLs, licence, licence URL, sample text...).
bool isNameOfTheFont(std::uint16_t nameId) {
    return (nameId >= 1 && nameId <= 6) || nameId == 16 || nameId == 17 || nameId == 21 ||
           nameId == 22;
}

bool isLicenceText(FT_UShort nameId) {
    return !isNameOfTheFont(static_cast<std::uint16_t>(nameId));
}

// Where a Windows record names the same thing in the same language, a Mac
// record that says otherwise is the older, less kept one. One pass over a
// set of what the Windows records name: a hostile table has thousands. The
// Mac twins of the font's own names are set apart, still to be read for a
// restriction written into them.
void dropMacTwins(SfntTexts& out) {
    std::vector<SfntText>& texts = out.texts;
    std::set<std::pair<std::uint16_t, std::string_view>> windowsNames;
    for (const SfntText& entry : texts) {
        if (entry.platformRank < 2) {
            windowsNames.emplace(entry.nameId, entry.language);
        }
    }
    std::vector<SfntText> kept;
    kept.reserve(texts.size());
    for (SfntText& entry : texts) {
        if (entry.platformRank != 3 || entry.language.empty() || isLicenceText(entry.nameId) ||
            !windowsNames.contains({entry.nameId, entry.language})) {
            kept.push_back(std::move(entry));
        } else if (isMarkedFontName(entry.nameId)) {
            out.macTwinNames.push_back(std::move(entry));
        }
    }
    texts = std::move(kept);
}

// The best of the records of `nameId`: English before other languages, then
// by platform rank, then in table order.
const SfntText* bestText(const std::vector<SfntText>& texts, std::uint16_t nameId) {
    const SfntText* best = nullptr;
    const auto better = [](const SfntText& a, const SfntText& b) {
        return a.english != b.english ? a.english : a.platformRank < b.platformRank;
    };
    for (const SfntText& entry : texts) {
        if (entry.nameId == nameId && (best == nullptr || better(entry, *best))) {
            best = &entry;
        }
    }
    return best;
}

bool isEnglish(const SfntNameRecord& record) {
    if (record.platformId == TT_PLATFORM_MICROSOFT) {
        return (record.languageId & 0x3FFu) == 0x09u; // primary language English
    }
    return record.platformId == TT_PLATFORM_MACINTOSH && record.languageId == TT_MAC_LANGID_ENGLISH;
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

bool isFamilyNameId(std::uint16_t nameId) {
    return std::find(kFamilyNameIds.begin(), kFamilyNameIds.end(), nameId) != kFamilyNameIds.end();
}

const SfntText* listingName(const std::vector<SfntText>& texts) {
    for (const bool wantEnglish : {true, false}) {
        for (const std::uint16_t id : kFamilyNameIds) {
            const SfntText* best = bestText(texts, id);
            if (best != nullptr && (best->english || !wantEnglish)) {
                return best;
            }
        }
    }
    return nullptr;
}

} // namespace

SfntTexts readSfntTexts(const std::vector<SfntNameRecord>& records) {
    SfntTexts out;
    std::vector<SfntText>& texts = out.texts;
    std::size_t stored = 0;
    for (const SfntNameRecord& record : records) {
        stored += record.text.size();
        if (stored > kMostNameTextPerFace || texts.size() == kMostNameRecordsPerFace) {
            out.cut = true;
            break;
        }
        if (isFamilyNameId(record.nameId) && record.text.size() > kLongestName * 2) {
            // Longer than any name in any encoding: not worth decoding, and
            // what it says of the font's use is not read.
            out.cut = out.cut || isMarkedFontName(record.nameId);
            continue;
        }
        const std::optional<std::string> decoded = decodeRecord(record);
        if (!decoded) {
            // A record that can speak of use and cannot be read may restrict it.
            out.cut = out.cut || !isNameOfTheFont(record.nameId);
            continue;
        }
        // Kept as decoded: each report makes it safe where it writes it.
        std::string text(trimmed(*decoded));
        if (!text.empty()) {
            texts.push_back({record.nameId, isEnglish(record), platformRank(record),
                             languageOf(record), std::move(text)});
        }
    }
    dropMacTwins(out);
    return out;
}

std::string preferredText(const std::vector<SfntText>& texts, std::uint16_t nameId) {
    const SfntText* best = bestText(texts, nameId);
    return best == nullptr ? std::string() : best->text;
}

std::vector<LicenceTextRecord> licenceRecordsOf(const SfntTexts& names) {
    std::vector<LicenceTextRecord> records;
    // The same text under the same name on another platform or in another
    // language says nothing new: it is handed on once.
    std::set<std::pair<std::uint16_t, std::string_view>> handed;
    for (const SfntText& entry : names.macTwinNames) {
        if (handed.emplace(entry.nameId, entry.text).second) {
            records.push_back({LicenceSource::NameRecord, entry.text, entry.nameId});
        }
    }
    for (const SfntText& entry : names.texts) {
        if (!handed.emplace(entry.nameId, entry.text).second) {
            continue;
        }
        switch (entry.nameId) {
        case TT_NAME_ID_COPYRIGHT:
            records.push_back({LicenceSource::Copyright, entry.text, entry.nameId});
            break;
        case TT_NAME_ID_LICENSE:
            records.push_back({LicenceSource::LicenceDescription, entry.text, entry.nameId});
            break;
        case TT_NAME_ID_LICENSE_URL:
            records.push_back({LicenceSource::LicenceUrl, entry.text, entry.nameId});
            break;
        default:
            // The font's own names are read for restrictions written into
            // them ("Foo Demo"); the other names of the font are not read.
            if (!isNameOfTheFont(entry.nameId) || isMarkedFontName(entry.nameId)) {
                records.push_back({LicenceSource::NameRecord, entry.text, entry.nameId});
            }
            break;
        }
    }
    return records;
}

std::vector<std::string> familyNamesListedNameFirst(const std::vector<SfntText>& texts) {
    FontFamily family;
    FamilyNames known;
    const auto add = [&](const std::string& name) {
        if (name.size() <= kLongestName) {
            known.addTo(family, name);
        }
    };
    if (const SfntText* listed = listingName(texts)) {
        add(listed->text);
    }
    for (const std::uint16_t id : kFamilyNameIds) {
        for (const SfntText& entry : texts) {
            if (entry.nameId == id) {
                add(entry.text);
            }
        }
    }
    if (family.name.empty()) {
        return {};
    }
    std::vector<std::string> names{std::move(family.name)};
    names.insert(names.end(), std::make_move_iterator(family.otherNames.begin()),
                 std::make_move_iterator(family.otherNames.end()));
    return names;
}

} // namespace quorvale
