// SPDX-License-Identifier: MIT
#pragma once
// The roll-up of an office as JSON for programs (and for the next roll-up's
// --since), CSV for spreadsheets, and one self-contained HTML page for a
// manager. Each returns the whole document as UTF-8 and escapes the names
// it was given for its own format.

#include "reports/output_options.h"
#include "rollup/office_rollup.h"

#include <string>
#include <string_view>

namespace quorvale::rollup {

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

// The one switch on the roll-up's format (kRollUpFormats,
// reports/output_options.h).
std::string formatRollUp(const OfficeRollUp& office, ReportFormat format, PageLanguage language);

} // namespace quorvale::rollup
