// SPDX-License-Identifier: MIT
#pragma once
// Reads the text records of an sfnt (TrueType, OpenType) font's name table.

#include "fontfiles/sfnt_tables.h"
#include "licensing/declared_licence.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvale {

struct SfntText {
    std::uint16_t nameId = 0;
    bool english = false;
    // Which record to prefer among those of one name: 0 for Windows US
    // English, 1 for other Windows records, 2 for Unicode and ISO, 3 for Mac.
    int platformRank = 0;
    // The language, for telling Mac and Windows records of one language
    // apart: "en", "ja", "zh-hans"...; empty when not one of those compared.
    std::string_view language;
    // UTF-8, trimmed, control characters replaced; licence texts and the
    // copyright keep their line breaks, names are on one line.
    std::string text;
};

// More name text than this in one face is a hostile file, not a font (a real
// name table holds a few kilobytes and a few hundred records): the rest of
// the table is not read.
inline constexpr std::size_t kMostNameTextPerFace = 128 * 1024; // bytes as stored
inline constexpr std::size_t kMostNameRecordsPerFace = 4096;

struct SfntTexts {
    std::vector<SfntText> texts;
    // True when the table held more than is read, or a record that can speak
    // of use (not one of the font's own names) is in an encoding that cannot
    // be read: either way, its unread text may restrict use.
    bool cut = false;
    // Mac records of the font's own names that a Windows record of the same
    // name and language stands for: not names of the font, but read for a
    // restriction written into them ("Foo Demo").
    std::vector<SfntText> macTwinNames;
};

// The records that decode to non-empty text, in table order. A Mac record is
// left out where a Windows record gives the same name in the same language,
// as fontconfig prefers the Windows names, except for every record that can
// speak of the right to use the font (all but the font's own names): a
// restriction is one wherever it is written. Records in encodings the system
// cannot convert are left out, and mark the table cut when they could speak
// of use.
SfntTexts readSfntTexts(const std::vector<SfntNameRecord>& records);

// The text of name `nameId`: English if there is one, else the first, and
// Windows US English before other records of the same language.
std::string preferredText(const std::vector<SfntText>& texts, std::uint16_t nameId);

// Every record of the copyright (name ID 0), licence description (13),
// licence URL (14) and every other name that can speak of use (all but the
// family, style, unique, full, version and PostScript names: 1 to 6, 16, 17,
// 21, 22), of every platform and language, in table order, and the font's
// own names that can carry a restriction marker (1, 2, 4, 16, 17, 21, Mac
// twins included); the views point into `names`.
std::vector<LicenceTextRecord> licenceRecordsOf(const SfntTexts& names);

// Every family name, listing name first: the typographic family (16), else
// the WWS family (21), else the family (1), each in English when present;
// then the others, without repeats that differ only in ASCII letter case.
// Texts longer than any font name are not names and are left out.
std::vector<std::string> familyNamesListedNameFirst(const std::vector<SfntText>& texts);

} // namespace quorvale
