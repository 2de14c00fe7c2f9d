// SPDX-License-Identifier: MIT
#pragma once
// Where an installed font's faces are on disk, as DirectWrite says: the file
// and the face's position in it. A font that does not come from a local file
// (a memory or network font) has none.

#include "catalogue/font_family.h"

#include <dwrite.h>
#include <vector>

namespace quorvale {

std::vector<FaceLocation> fontFileLocations(IDWriteFont* font);

} // namespace quorvale
