// SPDX-License-Identifier: MIT
#pragma once
// Sorts font names into the fonts whose commercial use needs a licence and
// the others. A font matches a record when its name equals the record's
// first or second name, ignoring ASCII letter case; the first such record
// wins. When the listed name matches nothing, the family's other names are
// tried in order. Fonts that match no record give no line.

#include "catalogue/font_family.h"
#include "catalogue/licence_database.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

struct LicenceMatch {
    std::size_t row = 0;
    std::string_view matchedName; // which of the font's names found it; views the font
    std::string_view recordName;  // the record's name it equals; views the database
};

struct Classification {
    std::vector<std::string> licensed; // result lines: name, one blank, status
    std::vector<std::string> free;     // free for commercial use, or status unknown
};

std::optional<LicenceMatch> findLicence(const FontFamily& font, const LicenceDatabase& database);
// For names as documents write them: as findLicence, then, where no name
// matches, by the forms of each name that name its family
// (catalogue/font_name_forms.h: "ArialMT", "@SimSun", "MicrosoftYaHei-Bold").
std::optional<LicenceMatch> findLicenceOfWrittenName(const FontFamily& font,
                                                     const LicenceDatabase& database);

// "<listed name> <status>"
std::string resultLine(const FontFamily& font, const LicenceRecord& record);

// Adds the font's result line to the list its record puts it in.
void addResultLine(Classification& lists, const FontFamily& font, const LicenceRecord& record);

// The window's query over many fonts is classifyFamilies() (audit/font_verdict.h),
// which compares the names as every other lookup does.

} // namespace quorvale
