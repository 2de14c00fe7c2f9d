// SPDX-License-Identifier: MIT
#pragma once
// The status bar's tooltip: how many of the listed families are in neither
// result list (the database does not know them), and what their files say
// of them: the answer their own tooltips give from the files and the maker
// alone, the packages left aside (asking them for a thousand families takes
// a while; each font's own tooltip asks).

#include "catalogue/font_family.h"
#include "catalogue/licence_database.h"
#include "ui/font_tooltip.h"
#include "ui/tooltip_layout.h"

#include <cstddef>
#include <vector>

namespace quorvale {

struct UnlistedFontsCount {
    std::size_t families = 0;
    std::size_t free = 0;
    std::size_t restricted = 0;
    std::size_t unknown = 0;

    bool operator==(const UnlistedFontsCount&) const = default;
};

// Counts the families of `listed` the database does not know, "Default"
// aside; reads their files, and leaves aside what `readLicence` says of
// their packages.
UnlistedFontsCount countUnlistedFonts(const std::vector<FontFamily>& listed,
                                      const LicenceDatabase& database,
                                      const LicenceReader& readLicence);

// "数据库无记录的字体 1,402 个：文件声明可商用 530，受限 12，未知 860".
ToolTipText unlistedFontsText(const UnlistedFontsCount& count);

} // namespace quorvale
