// SPDX-License-Identifier: MIT
#include "catalogue/commercial_use.h"

#include "catalogue/licence_patterns.h"

#include <algorithm>

namespace quorvale {

bool spdxAllowsCommercialUse(std::string_view spdx) {
    if (spdx.empty()) {
        return false;
    }
    const auto patterns = licencePatterns();
    return std::any_of(patterns.begin(), patterns.end(), [&](const LicencePattern& pattern) {
        return pattern.spdx == spdx && pattern.verdict == LicenceVerdict::Free;
    });
}

} // namespace quorvale
