// SPDX-License-Identifier: MIT
#include "cli/output_flags.h"

#include <vector>

namespace quorvale {
namespace {

// "text (default), json or csv"
std::string formatChoices(const std::vector<std::string>& names) {
    std::string choices = names.front() + " (default)";
    for (std::size_t i = 1; i < names.size(); ++i) {
        choices += (i + 1 == names.size() ? " or " : ", ") + names[i];
    }
    return choices;
}

} // namespace

CLI::Option* addFormatFlag(CLI::App& app, OutputOptions& output,
                           std::span<const NamedReportFormat> formats, const std::string& lead) {
    const std::vector<std::string> names = formatNames(formats);
    output.format = formats.front().format;
    return app
        .add_option_function<std::string>(
            "--format",
            [&output, formats](const std::string& name) {
                output.format = formatNamed(formats, name);
            },
            lead + formatChoices(names))
        ->type_name("FORMAT")
        ->transform(CLI::IsMember(names, CLI::ignore_case));
}

CLI::Option* addCsvByteOrderMarkFlag(CLI::App& app, OutputOptions& output,
                                     const std::string& what) {
    return app.add_flag_callback(
        "--csv-no-bom", [&output] { output.csvByteOrderMark = false; },
        "start a CSV " + what +
            " without the UTF-8 byte-order mark that spreadsheets need to read it as UTF-8 (for "
            "scripts)");
}

CLI::Option* addOutputFileFlag(CLI::App& app, OutputOptions& output, const std::string& what) {
    return app
        .add_option("-o,--output", output.file,
                    "write the " + what +
                        " to FILE, whole or not at all, instead of standard output")
        ->type_name("FILE")
        ->check(CLI::Validator(
            [](const std::string& file) {
                return file.empty() ? std::string("the file name is empty") : std::string();
            },
            ""));
}

} // namespace quorvale
