// SPDX-License-Identifier: MIT
#pragma once
// The font list that the fetch command shows: "Default" and one name per
// installed family, in the listing order quorvale-scan uses too
// (catalogue/family_listing.h). The window keeps the families by row: the
// query tries each row's other names and the tooltip reads its faces.

#include "catalogue/font_family.h"

#include <QString>
#include <QStringList>
#include <locale>
#include <string>
#include <vector>

namespace quorvale {

struct FontListRows {
    std::vector<FontFamily> families; // row by row, "Default" among them

    QStringList names() const; // each row's name, as the list shows it
};

// Stands for the system's default font at the head of every font list; no
// licence record carries this name.
QString defaultFontEntry();

// "Default" and `families` in listing order under `collation`.
FontListRows listFonts(std::vector<FontFamily> families, const std::locale& collation);

} // namespace quorvale
