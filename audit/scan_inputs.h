// SPDX-License-Identifier: MIT
#pragma once
// Where the fonts to audit come from: a list of names, font files, or the
// fonts installed on this computer. Problems met on the way are added to
// `problems`, one line each, naming the input; the rest is read.

#include "audit/installed_permissions.h"
#include "audit/progress.h"
#include "audit/scanned_font.h"
#include "base/result.h"
#include "catalogue/licence_database.h"

#include <filesystem>
#include <functional>
#include <optional>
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
Result<ScanInput> readNameListInput(const std::string& file, const LicenceDatabase& database,
                                    std::vector<std::string>& problems);
// What may be done with the font files found before they are read.
using FilesFound = std::function<void(const std::vector<std::string>& files)>;

// A failure when no file can be read at all; files that cannot be read are
// said and skipped. The licence answers kept in `licenceAnswers` are used,
// and this run's kept there; `found` is told the files before they are read.
Result<ScanInput>
readFontFilesInput(const std::vector<std::string>& paths, std::vector<std::string>& problems,
                   const ProgressOf& progress = {},
                   const std::optional<std::filesystem::path>& licenceAnswers = {},
                   const FilesFound& found = {});
// The installed font families as the window lists them (`installed`,
// platform/font_families.h on this computer), without its "Default" entry,
// with what their files tell; a failure when they cannot be listed. The
// licence answers as readFontFilesInput keeps them.
Result<ScanInput>
readInstalledFontsInput(const InstalledFamilyList& installed, std::vector<std::string>& problems,
                        const ProgressOf& progress = {},
                        const std::optional<std::filesystem::path>& licenceAnswers = {},
                        const FilesFound& found = {});

} // namespace quorvale
