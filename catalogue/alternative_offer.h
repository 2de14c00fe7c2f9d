// SPDX-License-Identifier: MIT
#pragma once
// What to tell a user about a font that needs a licence: the free fonts of
// its class from the table of alternatives, each marked installed or not.
// "Installed" is decided against the families the caller already listed
// (the window's fetch, quorvale-scan's font system list): never a search of
// the disk per font.

#include "catalogue/alternatives.h"
#include "catalogue/font_family.h"
#include "catalogue/record_line.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quorvale {

// The names of the installed font families, each under all its names,
// compared without regard to ASCII letter case as font names are.
class InstalledFamilies {
public:
    explicit InstalledFamilies(const std::vector<FontFamily>& families);

    bool has(std::string_view name) const;
    // Whether the font is installed under its name or any of its other names.
    bool has(const FreeFont& font) const;

private:
    std::unordered_set<std::string> foldedNames_;
};

struct OfferedAlternative {
    FreeFont font;
    bool metricCompatible = false;
    std::optional<bool> installed; // nothing when the installed fonts are not known
};

struct Alternatives {
    std::string typefaceClass;               // empty when the table has no entry for the record
    std::vector<OfferedAlternative> offered; // empty: none of its class to offer
};

// `installed` is null when the installed families could not be listed.
Alternatives alternativesFor(const LicenceRecord& record, const AlternativesTable& table,
                             const InstalledFamilies* installed);
// For a font the database does not know, by the class its file gives;
// nothing (no class) when the table has no class line for it.
Alternatives alternativesForClass(const std::string& typefaceClass, const AlternativesTable& table,
                                  const InstalledFamilies* installed);

} // namespace quorvale
