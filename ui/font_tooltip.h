// SPDX-License-Identifier: MIT
#pragma once
// The tooltip of a font in the window's lists: what is known of the font,
// in Chinese like the rest of the window. The database's status where it
// knows the font, else the licence the font's files declare and what the
// packages that installed them say, else that nothing is known; what to do,
// with the free fonts that can take the place of one that needs a licence.

#include "base/result.h"
#include "catalogue/alternative_offer.h"
#include "catalogue/font_family.h"
#include "catalogue/licence_database.h"
#include "licensing/declared_licence.h"
#include "licensing/licence_answer.h"
#include "ui/font_tooltip_text.h"
#include "ui/tooltip_layout.h"

#include <QString>
#include <functional>
#include <vector>

namespace quorvale {

// Reads what is known of each of a family's faces' licence: what its file
// declares and what its package says, one entry per face in order; a
// failure when the files cannot be read at all.
using LicenceReader = std::function<Result<std::vector<FaceLicences>>(const FontFamily&)>;

// What is known of a font the database does not know; reads its files
// unless it has none or there is no reader. `installed`, the families the
// window listed, marks the alternatives already installed; null when they
// are not known.
UnlistedFontFacts unlistedFontFacts(const FontFamily& font, const LicenceReader& readLicence,
                                    const InstalledFamilies* installed);

// Reads files only for a font the database does not know. Rich text laid
// out by `layout`, every character of a font's text escaped.
QString fontToolTip(const FontFamily& font, const LicenceDatabase& database,
                    const LicenceReader& readLicence, const InstalledFamilies* installed,
                    const ToolTipLayout& layout);

} // namespace quorvale
