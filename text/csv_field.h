// SPDX-License-Identifier: MIT
#pragma once
// One field of a CSV report, made safe for a spreadsheet: every CSV the
// program writes quotes the same way.

#include <string>
#include <string_view>

namespace quorvale {

// RFC 4180 quoting; a field that a spreadsheet would run as a formula
// (=HYPERLINK(...)) gets a leading single quote, which spreadsheets show as
// text: font names and evidence come from third-party files.
std::string csvField(std::string_view field);

// What every CSV report starts with, unless a script asks it not to: Excel
// reads a UTF-8 CSV file as the local code page (GBK on a Chinese Windows,
// turning every Chinese name to garbage) unless it starts with this
// byte-order mark.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace quorvale
