// SPDX-License-Identifier: MIT
#pragma once
// The licence a font file declares about itself, for fonts the licence
// database does not know. A font's name table can carry a licence URL (name
// ID 14), a licence description (ID 13) and a copyright notice (ID 0); the
// recogniser reads them in that order of trust and gives a verdict. A wrong
// "free" is the worst answer this program can give, so only a licence's
// canonical URL or its own characteristic sentences count, a restriction
// anywhere beats a licence named elsewhere, and in doubt the verdict is
// "unknown".

#include <string>
#include <string_view>

namespace quorvale {

enum class LicenceVerdict {
    Restricted, // the text limits use: personal use only, non-commercial, an EULA...
    Unknown,    // nothing recognised, nothing declared, or a doubtful text
    Free,       // a recognised licence that allows commercial use
};

enum class LicenceSource {
    None,
    LicenceUrl,
    LicenceDescription,
    Copyright,
    FileChanged, // not the font's word: its file holds another font than the one listed
};

struct DeclaredLicence {
    LicenceVerdict verdict = LicenceVerdict::Unknown;
    std::string spdx;  // "OFL-1.1"; empty when no licence was recognised
    std::string title; // for people: "SIL Open Font License 1.1"
    std::string basis; // the URL or sentence that decided it; empty when nothing did
    LicenceSource source = LicenceSource::None;

    bool operator==(const DeclaredLicence&) const = default;
};

// What a face declares, as its name table holds it.
struct LicenceTexts {
    std::string_view licenceUrl;
    std::string_view licenceDescription;
    std::string_view copyright;
};

DeclaredLicence recogniseLicence(const LicenceTexts& texts);

// The less free of two declarations: restricted, then unknown, then free;
// the first one on a tie. A family's verdict is the least free of its faces'.
const DeclaredLicence& leastFree(const DeclaredLicence& a, const DeclaredLicence& b);

// Licence texts run over several lines and align with runs of blanks; a
// one-line report shows them with every run of white space made one blank.
std::string oneLineText(std::string_view text);

std::string_view verdictName(LicenceVerdict verdict); // "free", "restricted", "unknown"
std::string_view sourceName(LicenceSource source);    // "licenceUrl", ...; empty for None

} // namespace quorvale
