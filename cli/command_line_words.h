// SPDX-License-Identifier: MIT
#pragma once
// CLI11's own words, in the user's language: the labels of --help
// ("Usage", "Options", "Excludes") and its one-line usage errors, which
// CLI11 writes in English alone.

#include <CLI/CLI.hpp>
#include <string>

namespace quorvale {

// Call before adding options: their group's name is taken when each is added.
void useTranslatedHelpWords(CLI::App& app);

// CLI11's message for a usage mistake, translated where its shape is known;
// any other stays as CLI11 wrote it.
std::string translatedUsageError(const std::string& message);

} // namespace quorvale
