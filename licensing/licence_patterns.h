// SPDX-License-Identifier: MIT
#pragma once
// The table the licence recogniser reads: which addresses and sentences name
// which licence, and which licences restrict use, as data
// (licensing/rules/licence-patterns.txt, each entry with its source,
// embedded at build time). The matching rules are in declared_licence.cpp,
// the statements of use in use_rules.h.

#include "base/result.h"
#include "licensing/declared_licence.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

// Patterns are written as texts read after normalisation: lower case,
// single blanks, "license" for both spellings.
struct LicencePattern {
    std::string name; // the file's name for the row: "ofl-1.1"
    std::string spdx; // empty for a row that names no one licence
    std::string title;
    LicenceVerdict verdict = LicenceVerdict::Unknown;
    // Canonical addresses, "host/path" without scheme or "www.": a URL
    // counts when its host is this one and its path starts with this one.
    std::vector<std::string> urls;
    // The licence's own words, matched as whole phrases.
    std::vector<std::string> sentences;
    // When not empty, one of these must also appear in the same text for a
    // sentence to count.
    std::vector<std::string> alsoNeeds;
    // When not empty, a sentence counts only when it goes on to state this
    // version ("sil open font license, version 1.1", "ofl v1.1").
    std::string version;
};

struct LicencePatterns {
    // Why the table could not be read; empty when it was. A table that
    // failed to load leaves every text in doubt.
    std::string failure;
    // In the order they are tried: the more specific row before the general
    // one. The GNU GPL is read apart (gpl_statement.h).
    std::vector<LicencePattern> licences;
    // Licences that limit use (Creative Commons NonCommercial): one of them
    // anywhere makes the verdict restricted.
    std::vector<LicencePattern> restricting;
};

// Refuses, naming the file and line: an unknown kind of line or source, a
// wrong number of fields, a row named twice or not declared before its
// entries, an entry given twice, a verdict other than free or restricted,
// a phrase not in normalised form, an address with a scheme, "www." or
// capitals.
Result<LicencePatterns> readLicencePatterns(std::string_view text,
                                            std::string_view file = "licence-patterns.txt");

// The built-in table. Never fails: should it not load, `failure` says why.
const LicencePatterns& builtInLicencePatterns();

std::span<const LicencePattern> licencePatterns();
std::span<const LicencePattern> restrictingLicencePatterns();

std::string_view embeddedLicencePatternsText();

} // namespace quorvale
