// SPDX-License-Identifier: MIT
#pragma once
// The tooltip of an entry of the installed-font list: what is known of the
// font, in Chinese like the rest of the window. The database's status where
// it knows the font, else the licence the font's files declare, else that
// nothing is known.

#include "base/result.h"
#include "catalogue/declared_licence.h"
#include "catalogue/font_family.h"
#include "catalogue/licence_database.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace quorvale {

// Reads the licence a family's font files declare: the least free of its
// faces', or nothing when no file could be read; a failure when files
// cannot be read at all.
using LicenceReader = std::function<Result<std::optional<DeclaredLicence>>(const FontFamily&)>;

// Reads files only for a font the database does not know.
QString fontToolTip(const FontFamily& font, const LicenceDatabase& database,
                    const LicenceReader& readLicence);

} // namespace quorvale
