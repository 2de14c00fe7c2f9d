// SPDX-License-Identifier: MIT
#pragma once
// What a font's tooltip says, in the window's Chinese: first the answer in
// plain words (可以商用 / 商用前需购买授权 / 无法确定，请联系字体厂商), then
// why, then what to do, with the free fonts of its class that can take the
// place of one that needs a licence. Plain text; ui/tooltip_layout.h lays it
// out.

#include "catalogue/alternative_offer.h"
#include "catalogue/record_line.h"
#include "licensing/declared_licence.h"
#include "licensing/licence_answer.h"
#include "ui/tooltip_layout.h"

#include <optional>
#include <vector>

namespace quorvale {

// A font the licence database knows: its record decides. `maker`, where
// known, is named; `alternatives` are those of the record's class.
ToolTipText databaseToolTipText(const LicenceRecord& record,
                                const std::optional<FontMakerEvidence>& maker,
                                const Alternatives& alternatives);

// What is known of a font the database does not know.
struct UnlistedFontFacts {
    LicenceAnswer answer;                    // from its files, packages and maker
    std::optional<DeclaredLicence> declared; // the least free of its files' words
    std::vector<PackageLicence> packages;    // what its packages say, each once
    Alternatives alternatives;               // of the class its files give; none unknown
};

ToolTipText unlistedToolTipText(const UnlistedFontFacts& facts);

} // namespace quorvale
