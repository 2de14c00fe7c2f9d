#include "ui/font_listing.h"

#include <QCollator>
#include <QSet>
#include <algorithm>

namespace quorvale {

QString defaultFontEntry() {
    return QStringLiteral("Default");
}

namespace {

class ListingBuilder {
public:
    void add(const QString& name, const std::vector<std::string>& otherNames) {
        // Font systems compare family names without regard to case, so two
        // such names are one family to the user.
        const QString folded = name.toCaseFolded();
        if (name.isEmpty() || seen_.contains(folded))
            return;
        seen_.insert(folded);
        listing_.names.append(name);
        listing_.otherNames.insert(name, otherNames);
    }

    FontListing take() { return std::move(listing_); }

private:
    FontListing listing_;
    QSet<QString> seen_;
};

} // namespace

FontListing listFonts(const std::vector<FontFamily>& families, const QLocale& locale) {
    ListingBuilder builder;
    builder.add(defaultFontEntry(), {});
    for (const FontFamily& family : families)
        builder.add(QString::fromStdString(family.name), family.otherNames);
    FontListing listing = builder.take();

    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(
        listing.names.begin(), listing.names.end(),
        [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return listing;
}

} // namespace quorvale
