// SPDX-License-Identifier: MIT
#include "catalogue/alternative_offer.h"

#include "text/name_folding.h"

#include <algorithm>

namespace quorvale {

InstalledFamilies::InstalledFamilies(const std::vector<FontFamily>& families) {
    for (const FontFamily& family : families) {
        foldedNames_.insert(foldAsciiCase(family.name));
        for (const std::string& name : family.otherNames) {
            foldedNames_.insert(foldAsciiCase(name));
        }
    }
}

bool InstalledFamilies::has(std::string_view name) const {
    return !name.empty() && foldedNames_.contains(foldAsciiCase(name));
}

bool InstalledFamilies::has(const FreeFont& font) const {
    return has(font.name) || std::any_of(font.otherNames.begin(), font.otherNames.end(),
                                         [&](const std::string& name) { return has(name); });
}

namespace {

Alternatives offered(std::string typefaceClass, const std::vector<AlternativeChoice>& choices,
                     const AlternativesTable& table, const InstalledFamilies* installed) {
    Alternatives alternatives;
    alternatives.typefaceClass = std::move(typefaceClass);
    for (const AlternativeChoice& choice : choices) {
        const FreeFont& font = table.font(choice.fontId);
        std::optional<bool> isInstalled;
        if (installed != nullptr) {
            isInstalled = installed->has(font);
        }
        alternatives.offered.push_back({font, choice.metricCompatible, isInstalled});
    }
    return alternatives;
}

} // namespace

Alternatives alternativesFor(const LicenceRecord& record, const AlternativesTable& table,
                             const InstalledFamilies* installed) {
    const AlternativesEntry* entry = table.entryFor(record);
    if (entry == nullptr) {
        return {};
    }
    return offered(entry->typefaceClass, entry->choices, table, installed);
}

Alternatives alternativesForClass(const std::string& typefaceClass, const AlternativesTable& table,
                                  const InstalledFamilies* installed) {
    const std::vector<AlternativeChoice>* choices = table.choicesForClass(typefaceClass);
    if (choices == nullptr) {
        return {};
    }
    return offered(typefaceClass, *choices, table, installed);
}

} // namespace quorvale
