// SPDX-License-Identifier: MIT
#pragma once
// --format and -o, taken the one way by both commands: the format by its
// name in any case, the first of the command's formats by default; the
// file the report goes to, never an empty name.

#include "reports/output_options.h"

#include <CLI/CLI.hpp>
#include <span>
#include <string>

namespace quorvale {

// --format, its help `lead` followed by the choices: "text (default), json or csv".
CLI::Option* addFormatFlag(CLI::App& app, OutputOptions& output,
                           std::span<const NamedReportFormat> formats, const std::string& lead);
// --csv-no-bom, its help naming the command's output as `what`.
CLI::Option* addCsvByteOrderMarkFlag(CLI::App& app, OutputOptions& output, const std::string& what);
// -o, its help naming the command's output as `what`: "report", "roll-up".
CLI::Option* addOutputFileFlag(CLI::App& app, OutputOptions& output, const std::string& what);

} // namespace quorvale
