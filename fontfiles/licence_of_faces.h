// SPDX-License-Identifier: MIT
#pragma once
// The licence a family's installed font files declare, for the window's
// tooltip: read when it is first needed, not when the fonts are listed.

#include "catalogue/declared_licence.h"
#include "catalogue/font_family.h"

#include <optional>
#include <vector>

namespace quorvale {

// The least free of the licences the faces at `faces` declare, each file
// read once; nothing when none of those faces could be read.
std::optional<DeclaredLicence> declaredLicenceOf(const std::vector<FaceLocation>& faces);

} // namespace quorvale
