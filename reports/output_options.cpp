// SPDX-License-Identifier: MIT
#include "reports/output_options.h"

#include "base/report_output.h"
#include "base/standard_streams.h"
#include "text/csv_field.h"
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
    // Only the asked-for name is folded; the names in `formats` are compared as they stand, so
    // they must be written already folded, as "json" is.
    const std::string folded = foldAsciiCase(name);
    for (const NamedReportFormat& named : formats) {
        if (named.name == folded) {
            return named.format;
        }
    }
    // `formats` must hold at least one entry, since front() of an empty span is undefined.
    return formats.front().format;
}

TextLayout textLayoutFor(const OutputOptions& output) {
    // A person reading at a terminal gets the licences in a column; a file
    // or a pipe gets them behind a separator.
    return toStandardOutput(output) && standardOutputIsTerminal() ? TextLayout::Columns
                                                                  : TextLayout::Separated;
}

bool writesToFile(const OutputOptions& output) {
    return !toStandardOutput(output);
}

Result<void> writeReport(const OutputOptions& output,
                         const std::function<void(const ReportWrite&)>& produce) {
    Result<ReportStream> stream = toStandardOutput(output)
                                      ? ReportStream::toStandardOutput()
                                      : ReportStream::toFile(*output.file, output.inputs);
    // When the stream cannot be had, `produce` is never called and the caller gets the stream's
    // error.
    if (!stream) {
        return Failure{stream.error()};
    }
    // The mark has to go out before the first piece. csvByteOrderMark is true by default for every
    // format, so the format is tested too.
    if (output.format == ReportFormat::Csv && output.csvByteOrderMark) {
        stream->write(kUtf8ByteOrderMark);
    }
    // The writer refers to the local stream, so `produce` must not keep it beyond this call.
    produce([&stream](std::string_view piece) { stream->write(piece); });
    return stream->finish();
}

Result<void> writeReport(const OutputOptions& output, std::string_view text) {
    return writeReport(output, [text](const ReportWrite& write) { write(text); });
}

} // namespace quorvale
