// SPDX-License-Identifier: MIT
#pragma once
// The roll-up of an office as JSON for programs (and for the next roll-up's
// --since), CSV for spreadsheets, and one self-contained HTML page for a
// manager. Each returns the whole document as UTF-8 and escapes the names
// it was given for its own format.

#include "rollup/office_rollup.h"

#include <array>
#include <string>
#include <string_view>

namespace quorvale::rollup {

enum class RollUpFormat { Json, Csv, Html };

struct NamedRollUpFormat {
    std::string_view name;
    RollUpFormat format;
};

inline constexpr std::array<NamedRollUpFormat, 3> kRollUpFormats{
    {{"json", RollUpFormat::Json}, {"csv", RollUpFormat::Csv}, {"html", RollUpFormat::Html}}};

// {"schema", "generated", "reports", "skipped", "machines": [{machine, user,
// time, problems}], "fonts": [{name, machines, users, seatsNeeded,
// seatsOwned, shortfall, states}], "changes" (with --since)}
std::string formatRollUpJson(const OfficeRollUp& office);

// One row per font after a header row; RFC 4180 quoting, CR LF line ends;
// several values in one field separated by "; ".
std::string formatRollUpCsv(const OfficeRollUp& office);

// The page's language, by the rule of messageLanguageForTag: Simplified or
// Traditional Chinese for a "zh" language tag, English otherwise.
enum class PageLanguage { English, Chinese, TraditionalChinese };
PageLanguage pageLanguageFor(std::string_view languageTag);

// A summary, a bar chart of shortfall by foundry (inline SVG), what changed,
// the fonts, and a table per machine; inline CSS, no script, nothing fetched.
std::string formatRollUpHtml(const OfficeRollUp& office, PageLanguage language);

std::string formatRollUp(const OfficeRollUp& office, RollUpFormat format, PageLanguage language);

} // namespace quorvale::rollup
