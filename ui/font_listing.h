#pragma once
// The font list that the fetch command shows: "Default" and one name per
// installed family, sorted as the user's language sorts, ignoring case. The
// query later needs each listed family's other names, so they travel along.

#include "catalogue/font_family.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace quorvale {

struct FontListing {
    QStringList names;                                   // in the order shown
    QHash<QString, std::vector<std::string>> otherNames; // by listed name
};

// Stands for the system's default font at the head of every font list; no
// licence record carries this name.
QString defaultFontEntry();

// Names that differ only in letter case are listed once, the first one kept;
// families without a name are left out.
FontListing listFonts(const std::vector<FontFamily>& families, const QLocale& locale);

} // namespace quorvale
