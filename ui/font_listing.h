// SPDX-License-Identifier: MIT
#pragma once
// The font list that the fetch command shows: "Default" and one name per
// installed family, in the listing order quorvale-scan uses too
// (catalogue/family_listing.h). The query later needs each listed family's
// other names, so they travel along.

#include "catalogue/font_family.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <locale>
#include <string>
#include <vector>

namespace quorvale {

struct FontListing {
    QStringList names;                                   // in the order shown
    QHash<QString, std::vector<std::string>> otherNames; // by listed name
    QHash<QString, std::vector<FaceLocation>> faces;     // by listed name, when known
};

// Stands for the system's default font at the head of every font list; no
// licence record carries this name.
QString defaultFontEntry();

// "Default" and `families` in listing order under `collation`.
FontListing listFonts(std::vector<FontFamily> families, const std::locale& collation);

} // namespace quorvale
