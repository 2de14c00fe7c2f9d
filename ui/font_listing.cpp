// SPDX-License-Identifier: MIT
#include "ui/font_listing.h"

#include "catalogue/family_listing.h"

namespace quorvale {

QString defaultFontEntry() {
    return QStringLiteral("Default");
}

FontListing listFonts(std::vector<FontFamily> families, const std::locale& collation) {
    // First, so that it keeps its name should a font call itself "default".
    families.insert(families.begin(), FontFamily{defaultFontEntry().toStdString(), {}});
    FontListing listing;
    for (FontFamily& family : inListingOrder(families, collation)) {
        const QString name = QString::fromStdString(family.name);
        listing.names.append(name);
        listing.otherNames.insert(name, std::move(family.otherNames));
        listing.faces.insert(name, std::move(family.faces));
    }
    return listing;
}

} // namespace quorvale
