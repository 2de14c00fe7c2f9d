// SPDX-License-Identifier: MIT
#pragma once
// The reports of many machines merged into one for the whole office: what
// to do first (buy seats, renew, move a use into scope, fix a report); per
// font, the machines and users that have it, the seats it needs against
// those the register owns, and the states its machines found; per licence,
// who holds its seats and who is short; per machine, its problems; and what
// changed since an earlier roll-up.
//
// Seats are counted as licences are sold: a licence's seats are one pool
// over every font it covers (a machine using three fonts of a collection
// takes one seat), licences that cover the same font add their seats, and
// only a licence in force, for desktop use, holds any. The register is the
// only source of seats: a report says which fonts a machine uses and where
// its machine found them standing, never what the firm owns.

#include "base/result.h"
#include "register/owned_licence.h"
#include "rollup/machine_report.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::rollup {

// The version of the roll-up's JSON shape, which --since reads back.
inline constexpr int kRollUpSchema = 2;

// Days before a licence's expiry from which the roll-up asks to renew it.
inline constexpr int kRenewalWarningDays = 30;

struct FontRollUp {
    // Fonts that are one database record are one row, under the record's
    // name its machines matched; other fonts are one row by the catalogue's
    // folding of their names ("simsun" and "SimSun " alike).
    std::string name;
    std::vector<std::string> otherNames; // the record's or reports' other names for it
    std::string foundry;                 // empty when no report or licence names one
    bool fromDatabase = false;           // its answer is the database's, not its files'
    std::vector<std::string> machines;   // sorted, each once
    std::vector<std::string> users;
    std::int64_t seatsNeeded = 0; // machines, or users when a licence counts users
    // The seats of the licences in force that cover it; none when one of
    // them has no count (unlimited, project).
    std::optional<std::int64_t> seatsOwned;
    std::int64_t shortfall = 0;        // machines (or users) of it that hold no seat
    std::map<std::string, int> states; // state -> how many machine reports found it
    std::vector<std::string> licences; // the register's licences that cover it
};

enum class LicenceStanding { InForce, Expiring, Expired, NotStarted };

struct LicenceRollUp {
    licences::OwnedLicence terms; // as the register has it
    LicenceStanding standing = LicenceStanding::InForce;
    bool allowsDesktop = true;
    std::vector<std::string> fonts;    // the fonts in use it covers
    std::vector<std::string> holders;  // machines (or users) that hold one of its seats here
    std::vector<std::string> shortOf;  // machines (or users) that need one and got none
    std::vector<std::string> machines; // every machine using a font it covers
};

struct Action {
    // In the order of urgency the roll-up lists them.
    enum class Kind {
        BuySeats,      // fonts used without a seat: buy `seats` of `licence` (or of `font`)
        RenewExpired,  // a licence that ended is still used
        AwaitStart,    // a licence not yet started is used: it owns no seats before `date`
        MoveIntoScope, // a licence covers the font, but not for desktop use
        FixReport,     // a report was skipped: the machine's fonts are not counted
        RenewBy,       // a licence in use ends on `date`
        FixDocument,   // a licence's document is missing or is not the one registered
    };
    Kind kind = Kind::BuySeats;
    std::string licence; // its id; empty for a font no licence covers
    std::string font;    // the font to buy, or the fonts concerned
    std::int64_t seats = 0;
    std::string order; // the licence's order number
    std::string date;  // its expiry (renewals) or start (AwaitStart)
    std::vector<std::string> machines;
    std::string detail; // a skipped report's name and why; a document's problem
};

std::string_view actionName(Action::Kind kind);

struct Problem {
    std::string font;
    std::string state;
};

struct MachineRollUp {
    std::string machine;
    std::string user;
    std::string time;
    std::vector<Problem> problems; // every font on it that is not licensed
};

// A report that was not merged, and why.
struct SkippedReport {
    std::string report;
    std::string reason;
};

struct ShortfallChange {
    std::string font;
    std::int64_t was = 0;
    std::int64_t now = 0;
};

struct Changes {
    std::string since; // when the earlier roll-up was made
    std::vector<std::string> newFonts;
    std::vector<std::string> goneFonts;
    std::vector<ShortfallChange> shortfallChanged;
};

struct OfficeRollUp {
    std::string generated; // ISO 8601, UTC
    bool withRegister = false;
    std::vector<Action> actions;           // most urgent first
    std::vector<SkippedReport> skipped;    // could not be read, or not ours
    std::vector<SkippedReport> superseded; // an older report of a machine and user
    std::vector<MachineRollUp> machines;   // by machine, then user
    std::vector<FontRollUp> fonts;         // by name
    std::vector<LicenceRollUp> licences;   // those in use, in the register's order
    std::optional<Changes> changes;

    // The seats to buy, renew or bring into force.
    std::int64_t totalShortfall() const;
    bool hasProblems() const;
};

// Merges `reports`; of two reports of the same machine and user the newer
// wins and the older is superseded. `owned` is the register (none: nothing
// is owned); `today` (YYYY-MM-DD) decides which of its licences are in
// force. `unread` are the reports that could not be read, for the actions.
OfficeRollUp rollUp(std::vector<MachineReport> reports, const licences::LicenceRegister* owned,
                    std::string_view today, std::vector<SkippedReport> unread = {});

// What an earlier roll-up said of each font's shortfall.
struct EarlierRollUp {
    std::string generated;
    std::map<std::string, std::int64_t> shortfalls;
};

// An earlier roll-up's JSON, or why it is not one.
Result<EarlierRollUp> readEarlierRollUp(std::string_view text);

Changes changesSince(const EarlierRollUp& earlier, const OfficeRollUp& now);

} // namespace quorvale::rollup
