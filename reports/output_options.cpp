// SPDX-License-Identifier: MIT
#include "reports/output_options.h"

#include "base/report_output.h"
#include "base/standard_streams.h"
#include "text/name_folding.h"

namespace quorvale {
namespace {

bool toStandardOutput(const OutputOptions& output) {
    return !output.file || *output.file == "-";
}

} // namespace

std::vector<std::string> formatNames(std::span<const NamedReportFormat> formats) {
    std::vector<std::string> names;
    for (const NamedReportFormat& named : formats) {
        names.emplace_back(named.name);
    }
    return names;
}

ReportFormat formatNamed(std::span<const NamedReportFormat> formats, std::string_view name) {
    const std::string folded = foldAsciiCase(name);
    for (const NamedReportFormat& named : formats) {
        if (named.name == folded) {
            return named.format;
        }
    }
    return formats.front().format;
}

TextLayout textLayoutFor(const OutputOptions& output) {
    // A person reading at a terminal gets the licences in a column; a file
    // or a pipe gets them behind a separator.
    return toStandardOutput(output) && standardOutputIsTerminal() ? TextLayout::Columns
                                                                  : TextLayout::Separated;
}

Result<void> writeReport(const OutputOptions& output, const std::string& text) {
    if (toStandardOutput(output)) {
        return writeToStandardOutput(text);
    }
    return writeFileAtomically(*output.file, text);
}

} // namespace quorvale
