// SPDX-License-Identifier: MIT
#pragma once
// Where the fonts to audit come from: a list of names, font files, or the
// fonts installed on this computer. Problems are reported on standard error
// as they are met, one line each, naming the input.

#include "audit/scanned_font.h"
#include "base/result.h"
#include "catalogue/licence_database.h"

#include <string>
#include <vector>

namespace quorvale {

struct ScanInput {
    std::vector<ScannedFont> fonts;
    bool complete = true;     // false when part of the input could not be read
    std::string nothingFound; // what to say when no font at all was found
};

// A failure when the list itself cannot be read; bad lines are skipped.
// A line may hold several names of one font, as fc-list writes them.
Result<ScanInput> readNameListInput(const std::string& file, const LicenceDatabase& database);
// A failure when no file can be read at all; files that cannot be read are
// said and skipped.
Result<ScanInput> readFontFilesInput(const std::vector<std::string>& paths);
// The installed font families as the window lists them, without its
// "Default" entry; a failure when the font system cannot list them.
Result<ScanInput> readInstalledFontsInput();

void reportProblem(const std::string& problem);

} // namespace quorvale
