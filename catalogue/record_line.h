// SPDX-License-Identifier: MIT
#pragma once
// One licence record as it is stored: a line laid out as
//   "cn_name":"<first name>","en_name":"<second name>",<status>
// The line is never parsed as JSON: there are no braces, the status is not
// quoted and names carry no escapes. A name never contains a comma.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvale {

// The status of every record that needs a licence contains this text.
inline constexpr std::string_view kNeedsLicenceMarker = "需授权";
// The status of a record free for commercial use.
inline constexpr std::string_view kFreeStatus = "免费可商用";
// Stands in for the status of a record whose line has no status piece.
inline constexpr std::string_view kUnknownStatus = "未知";

struct LicenceRecord {
    std::size_t row = 0; // 1-based position in the database
    std::string firstName;
    std::string secondName;
    std::string status;
    bool needsLicence = false;
    bool wellFormed = true; // false when the line did not have the three pieces
};

// Reads a record from its line. Never fails: a line without its three
// comma-separated pieces gives what names can be read, the status "未知",
// and counts as needing a licence, because a record the program cannot read
// must never vouch for a font being free.
LicenceRecord parseRecordLine(std::string_view line, std::size_t row);

} // namespace quorvale
