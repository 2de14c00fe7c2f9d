// SPDX-License-Identifier: MIT
#pragma once
// Which files are font files, by name: those a search of a folder reads, and
// those a package's list of files is remembered by. One list, so that the
// two never disagree on what counts as a font.

#include <string_view>

namespace quorvale {

// Whether `name` (a file name or a whole path) ends in a font file's
// extension, in any letter case: ".ttf", ".OTF", ".pcf.gz".
bool hasFontFileName(std::string_view name);

} // namespace quorvale
