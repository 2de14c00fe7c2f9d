// SPDX-License-Identifier: MIT
#pragma once
// The table the licence recogniser reads: which URLs and sentences name which
// licence, and which phrases restrict use. Data only; the matching rules are
// in declared_licence.cpp.

#include "catalogue/declared_licence.h"

#include <span>
#include <string_view>

namespace quorvale {

// Patterns are written in lower case, with single blanks and "license" for
// both spellings: texts are folded the same way before they are compared.
struct LicencePattern {
    std::string_view spdx;
    std::string_view title;
    LicenceVerdict verdict;
    // Canonical addresses, without scheme or "www.", matched at the start of
    // a licence URL or anywhere in a text.
    std::span<const std::string_view> urls;
    // The licence's own sentences, matched as whole words.
    std::span<const std::string_view> sentences;
    // When not empty, one of these must also appear (a version, say) for a
    // sentence to count.
    std::span<const std::string_view> alsoNeeds;
};

// In the order they are tried: the more specific row before the general one.
std::span<const LicencePattern> licencePatterns();

// Phrases that limit use; one of them anywhere makes the verdict restricted.
std::span<const LicencePattern> restrictionPatterns();

} // namespace quorvale
