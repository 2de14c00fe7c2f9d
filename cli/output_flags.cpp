// SPDX-License-Identifier: MIT
#include "cli/output_flags.h"

#include "base/translation.h"

#include <vector>

namespace quorvale {

CLI::Option* addFormatFlag(CLI::App& app, OutputOptions& output,
                           std::span<const NamedReportFormat> formats, const std::string& help) {
    const std::vector<std::string> names = formatNames(formats);
    output.format = formats.front().format;
    return app
        .add_option_function<std::string>(
            "--format",
            [&output, formats](const std::string& name) {
                output.format = formatNamed(formats, name);
            },
            help)
        ->type_name("FORMAT")
        ->transform(CLI::IsMember(names, CLI::ignore_case));
}

CLI::Option* addCsvByteOrderMarkFlag(CLI::App& app, OutputOptions& output,
                                     const std::string& help) {
    return app.add_flag_callback(
        "--csv-no-bom", [&output] { output.csvByteOrderMark = false; }, help);
}

CLI::Option* addOutputFileFlag(CLI::App& app, OutputOptions& output, const std::string& help) {
    return app.add_option("-o,--output", output.file, help)
        ->type_name("FILE")
        ->check(CLI::Validator(
            [](const std::string& file) {
                return file.empty() ? tr("the file name is empty") : std::string();
            },
            ""));
}

} // namespace quorvale
