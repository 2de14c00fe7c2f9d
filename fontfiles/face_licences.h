// SPDX-License-Identifier: MIT
#pragma once
// What each face of an installed family declares about its licence, face
// by face, for the window's tooltip to weigh beside the faces' packages.

#include "catalogue/declared_licence.h"
#include "catalogue/font_family.h"

#include <optional>
#include <vector>

namespace quorvale {

// One entry per face at `faces`, in order: its declaration, or nothing when
// its file (or that face in it) could not be read. Each file is read once.
std::vector<std::optional<DeclaredLicence>>
declaredLicencesOfFaces(const std::vector<FaceLocation>& faces);

} // namespace quorvale
