// SPDX-License-Identifier: MIT
#pragma once
// CSV as the program writes and reads it, one way for every report and for
// the register's import: RFC 4180 quoting, CR LF line ends, and a field made
// safe for a spreadsheet.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
// One row of `fields`, each as csvField() writes it, ended by CR LF.
void appendCsvRow(std::string& out, const std::vector<std::string>& fields);

struct CsvRecord {
    std::size_t line; // where the record begins
    std::vector<std::string> cells;
};

struct CsvMistake {
    std::size_t line;
    std::string message;
};

// Splits the text into records, each with the line it begins on; a cell may
// hold commas, quotes and line breaks when quoted. Records of empty cells
// alone are left out.
std::variant<std::vector<CsvRecord>, CsvMistake> readCsvRecords(std::string_view text);

} // namespace quorvale
