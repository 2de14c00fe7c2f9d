// SPDX-License-Identifier: MIT
#pragma once
// The font files Windows has installed and the family names of their faces,
// read from the files themselves: the list Windows keeps in the registry,
// then each file's name tables, kept between fetches for files unchanged.

#include "platform/font_file_cache.h"

#include <vector>

namespace quorvale {

// Every face with a family name of every installed file.
std::vector<InstalledFace> installedFaces();

} // namespace quorvale
