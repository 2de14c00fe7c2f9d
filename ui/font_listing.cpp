// SPDX-License-Identifier: MIT
#include "ui/font_listing.h"

#include "catalogue/family_listing.h"

namespace quorvale {

QString defaultFontEntry() {
    return QStringLiteral("Default");
}

FontListRows listFonts(std::vector<FontFamily> families, const std::locale& collation) {
    // First, so that it keeps its name should a font call itself "default".
    families.insert(families.begin(), FontFamily{defaultFontEntry().toStdString(), {}});
    return {mergedAndSortedFamilies(families, collation)};
}

QStringList FontListRows::names() const {
    QStringList names;
    names.reserve(static_cast<qsizetype>(families.size()));
    for (const FontFamily& family : families) {
        names.append(QString::fromStdString(family.name));
    }
    return names;
}

} // namespace quorvale
