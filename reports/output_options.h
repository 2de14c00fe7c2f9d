// SPDX-License-Identifier: MIT
#pragma once
// How a report goes out, for the scan and its roll-up alike: the format
// --format names and where -o sends it, and the one place a report is
// written.

#include "base/result.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

enum class ReportFormat { Text, Json, Csv, Html };

struct NamedReportFormat {
    std::string_view name; // as --format takes it
    ReportFormat format;
};

// Each command's formats, its default first: text for people, JSON for
// programs, CSV for spreadsheets, and one HTML page for a manager.
inline constexpr std::array<NamedReportFormat, 3> kScanReportFormats{
    {{"text", ReportFormat::Text}, {"json", ReportFormat::Json}, {"csv", ReportFormat::Csv}}};
inline constexpr std::array<NamedReportFormat, 3> kRollUpFormats{
    {{"json", ReportFormat::Json}, {"csv", ReportFormat::Csv}, {"html", ReportFormat::Html}}};

std::vector<std::string> formatNames(std::span<const NamedReportFormat> formats);
// The format of `name`, in any case, as --format's check lets it through;
// the first of `formats` when it names none.
ReportFormat formatNamed(std::span<const NamedReportFormat> formats, std::string_view name);

// How the text report sets a font's licence beside its name, where the
// name alone does not end the line: in a column after the longest name, for
// a person at a terminal (East Asian wide characters count two columns);
// behind " | " for a file or a pipe, whose reader may not count columns as
// the terminal does.
enum class TextLayout { Columns, Separated };

struct OutputOptions {
    ReportFormat format = ReportFormat::Text;
    std::optional<std::string> file; // none, or "-", for standard output
    // A CSV report starts with a UTF-8 byte-order mark, for spreadsheets;
    // --csv-no-bom leaves it out, for scripts.
    bool csvByteOrderMark = true;
    // What the report was made from (documents, lists, reports, the
    // register): never written over, however -o names them.
    std::vector<std::string> inputs;
};

// Whether the report goes to a file rather than standard output.
bool writesToFile(const OutputOptions& output);

// Columns when the report goes to a terminal, separated otherwise.
TextLayout textLayoutFor(const OutputOptions& output);

// Takes a report a piece at a time, in order.
using ReportWrite = std::function<void(std::string_view piece)>;

// The report `produce` hands its writer, a piece at a time, into the file
// (whole or not at all) or onto standard output; a CSV report after its
// byte-order mark.
Result<void> writeReport(const OutputOptions& output,
                         const std::function<void(const ReportWrite&)>& produce);
// The same for a report made whole.
Result<void> writeReport(const OutputOptions& output, std::string_view text);

} // namespace quorvale
