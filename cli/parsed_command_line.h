// SPDX-License-Identifier: MIT
#pragma once
// Parses a command line with CLI11 the one way both commands do: a mistake
// is a failure with CLI11's one-line message, translated; --help and --version are
// answered here and give false (there is nothing to run).

#include "base/result.h"
#include "cli/command_line_words.h"

#include <CLI/CLI.hpp>
#include <string>

namespace quorvale {

inline Result<bool> parsedCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version end the parse with an "error" that succeeds.
        if (error.get_exit_code() != static_cast<int>(CLI::ExitCodes::Success)) {
            return Failure{translatedUsageError(error.what())};
        }
        app.exit(error);
        return false;
    }
    return true;
}

} // namespace quorvale
