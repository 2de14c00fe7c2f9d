// SPDX-License-Identifier: MIT
#pragma once
// Finds the font files to scan under the paths given on the command line.
// Files named directly are always read; in folders, searched recursively,
// only files with a font file extension are, so a README beside the fonts
// is not an error. Symbolic links are followed, loops are detected.

#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

struct FoundFontFiles {
    std::vector<std::string> files;    // as given, or joined to the folder given
    std::vector<std::string> problems; // "<path>: <what is wrong>"
};

FoundFontFiles listFontFiles(const std::vector<std::string>& paths);

bool hasFontFileExtension(std::string_view fileName);

} // namespace quorvale
