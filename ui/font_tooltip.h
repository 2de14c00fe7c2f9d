// SPDX-License-Identifier: MIT
#pragma once
// The tooltip of an entry of the installed-font list: what is known of the
// font, in Chinese like the rest of the window. The database's status where
// it knows the font, else the licence the font's files declare and what the
// packages that installed them say, else that nothing is known.

#include "catalogue/font_family.h"
#include "catalogue/licence_answer.h"
#include "catalogue/licence_database.h"

#include <QString>
#include <functional>
#include <vector>

namespace quorvale {

// Reads what is known of each face's licence: what its file declares and
// what its package says; one entry per face, in order.
using LicenceReader = std::function<std::vector<FaceLicences>(const std::vector<FaceLocation>&)>;

// Reads files only for a font the database does not know.
QString fontToolTip(const FontFamily& font, const LicenceDatabase& database,
                    const LicenceReader& readLicence);

} // namespace quorvale
