// SPDX-License-Identifier: MIT
#pragma once
// The outcome of an audit: the window's two result lists, and every font
// with where it landed and why.

#include "audit/scanned_font.h"
#include "catalogue/alternative_offer.h"
#include "catalogue/licence_database.h"
#include "catalogue/licence_query.h"
#include "register/reconciliation.h"

#include <cstddef>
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
    std::optional<int> seats;           // none when unlimited or no licence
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
    // (cli/scan/audit_alternatives.h).
    Alternatives alternatives;
    // With a licence register, for a font that needs a licence; nothing for
    // the others and without a register.
    std::optional<OwnedStanding> owned;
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

    std::size_t count(Place place) const;
};

// The verdict on the font's licence from what its files declare and what
// their packages say (licensing/licence_answer.h); unknown for a font known
// only by name.
LicenceVerdict declaredVerdict(const ScannedFont& font);

// Whether any font the database does not know is declared `verdict` or less
// free, for the strict CI gates.
bool anyUnlistedAtMost(const AuditReport& report, LicenceVerdict verdict);

// One font looked up in the database; its result line joins `lists`.
// Installed fonts and files by their family names as given; a document's
// names as producers write them (PostScript names, style suffixes).
enum class NameMatching { Exact, AsWritten };
AuditedFont auditFont(ScannedFont font, const LicenceDatabase& database, Classification& lists,
                      NameMatching matching = NameMatching::Exact);

AuditReport auditFonts(std::vector<ScannedFont> fonts, const LicenceDatabase& database);

} // namespace quorvale
