// SPDX-License-Identifier: MIT
#pragma once
// The outcome of an audit: the window's two result lists, and every font
// with where it landed and why.

#include "audit/font_verdict.h"
#include "audit/scanned_font.h"
#include "catalogue/alternative_offer.h"
#include "catalogue/licence_database.h"
#include "catalogue/licence_query.h"
#include "register/reconciliation.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale {

enum class Place {
    Licensed, // commercial use needs a licence
    Free,     // free for commercial use, or status unknown, as in the window
    Unlisted, // the database does not know the font
};

std::string_view placeName(Place place);

// Where a font that needs a licence stands with the licences the firm owns
// (register/reconciliation.h), copied from the licence that decided.
struct OwnedStanding {
    licences::OwnedState state = licences::OwnedState::Unlicensed;
    std::optional<std::string> licence; // its id; none when no licence covers the font
    std::optional<std::string> expires; // YYYY-MM-DD; none when perpetual or no licence
    std::optional<std::int64_t> seats;  // none when unlimited or no licence
    std::optional<licences::SeatCount> counts;
    std::vector<std::string> holders;
};

struct AuditedFont {
    ScannedFont font;
    Place place = Place::Unlisted;
    std::optional<std::size_t> row; // 1-based record row
    std::string status;             // the record's status; empty when unlisted
    std::string recordName;         // the record's name that the font matched
    // For a font that needs a licence, the free fonts that can replace it
    // (audit/audit_alternatives.h).
    Alternatives alternatives;
    // With a licence register, for a font that needs a licence; nothing for
    // the others and without a register.
    std::optional<OwnedStanding> owned;
    // The decided answer, needsOwnedLicence(), which the machine report
    // carries so that no reader decides it again.
    bool needsLicence = false;
};

// Which machine and user a report is from, and when it was made.
struct ReportOrigin {
    std::string machine;
    std::string user;
    std::string generated; // ISO 8601, UTC
};

struct AuditReport {
    ReportOrigin origin;  // said by the JSON report
    Classification lists; // exactly what the window shows for the same fonts
    std::vector<AuditedFont> fonts;
    // Whether the fonts were reconciled with a licence register, so that
    // reports say where each stands; reports without one read as before.
    bool reconciled = false;
    // Whether a font whose licence is unknown needs one too (--fail-on
    // unknown): the answer each font's needsLicence gives.
    bool unknownNeedsLicence = false;
    // The JSON report for a fleet's roll-up (--compact): each font on one
    // line with its answer, and evidence only for those that need a licence.
    bool compact = false;

    std::size_t count(Place place) const;
};

// The verdict on the font's licence from what its files declare and what
// their packages say (licensing/licence_answer.h); unknown for a font known
// only by name.
LicenceVerdict declaredVerdict(const ScannedFont& font);

// Whether the font needs a licence the firm must own. The database decides
// the fonts it knows, whatever their files say (a font it calls free is
// free); for a font it does not know, its files, packages and maker decide:
// restricted needs one, and with `unknownToo` (--fail-on unknown) unknown
// does too.
bool needsOwnedLicence(const AuditedFont& audited, bool unknownToo);

// Whether any font the database does not know is declared `verdict` or less
// free, for the strict CI gates.
bool anyUnlistedAtMost(const AuditReport& report, LicenceVerdict verdict);

// One font decided (audit/font_verdict.h); its result line joins `lists`.
// `unknownNeedsLicence` as needsOwnedLicence()'s `unknownToo`.
AuditedFont auditFont(ScannedFont font, const LicenceDatabase& database, Classification& lists,
                      NameMatching matching = NameMatching::Exact,
                      bool unknownNeedsLicence = false);

AuditReport auditFonts(std::vector<ScannedFont> fonts, const LicenceDatabase& database,
                       bool unknownNeedsLicence = false);

} // namespace quorvale
