// SPDX-License-Identifier: MIT
#pragma once
// Finds the font files to scan under the paths given on the command line.
// Files named directly are always read; in folders, searched recursively,
// only files with a font file extension are, so a README beside the fonts
// is not an error. Links to folders are followed wherever they lead, as
// fontconfig follows them, each folder read once and never one of the
// system's own (/proc, /sys, /dev).

#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

struct FoundFontFiles {
    std::vector<std::string> files;    // as given, or joined to the folder given
    std::vector<std::string> problems; // "<path>: <what is wrong>"
    // Links to folders that loop, lead into /proc, /sys or /dev, or cannot be
    // read: said, but the fonts found elsewhere make a whole audit.
    std::vector<std::string> warnings;
};

FoundFontFiles listFontFiles(const std::vector<std::string>& paths);
// The same walk listing every file in the folders, whatever its name: for
// the documents among them, which are recognised by their content.
FoundFontFiles listEveryFile(const std::vector<std::string>& paths);

bool hasFontFileExtension(std::string_view fileName);

} // namespace quorvale
