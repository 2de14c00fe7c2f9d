// SPDX-License-Identifier: MIT
#pragma once
// --format and -o, taken the one way by both commands: the format by its
// name in any case, the first of the command's formats by default; the
// file the report goes to, never an empty name. Each command gives its own
// help sentences, whole, so that a translation reads as one sentence.

#include "reports/output_options.h"

#include <CLI/CLI.hpp>
#include <span>
#include <string>

namespace quorvale {

// --format with its help, which names the choices: "report format: text (default), json or csv".
CLI::Option* addFormatFlag(CLI::App& app, OutputOptions& output,
                           std::span<const NamedReportFormat> formats, const std::string& help);
// --csv-no-bom with its help.
CLI::Option* addCsvByteOrderMarkFlag(CLI::App& app, OutputOptions& output, const std::string& help);
// -o with its help.
CLI::Option* addOutputFileFlag(CLI::App& app, OutputOptions& output, const std::string& help);

} // namespace quorvale
