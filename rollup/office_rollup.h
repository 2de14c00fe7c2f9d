// SPDX-License-Identifier: MIT
#pragma once
// The reports of many machines merged into one for the whole office: per
// font, the machines and users that have it, the seats it needs against
// those the firm owns, and the states its machines found; per machine, its
// problems; and what changed since an earlier roll-up.

#include "base/result.h"
#include "register/owned_licence.h"
#include "rollup/machine_report.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::rollup {

// The version of the roll-up's JSON shape, which --since reads back.
inline constexpr int kRollUpSchema = 1;

struct FontRollUp {
    std::string name;
    std::string foundry;               // empty when no report or licence names one
    std::vector<std::string> machines; // sorted, each once
    std::vector<std::string> users;
    int seatsNeeded = 0;           // machines for a device licence, users for a user licence
    std::optional<int> seatsOwned; // none: a licence without a seat count (unlimited, project)
    int shortfall = 0;
    std::map<std::string, int> states; // state -> how many machine reports found it
    std::vector<std::string> licences; // the ids its machines named
};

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

// A report that was read but not merged, and why.
struct SkippedReport {
    std::string report;
    std::string reason;
};

struct ShortfallChange {
    std::string font;
    int was = 0;
    int now = 0;
};

struct Changes {
    std::string since; // when the earlier roll-up was made
    std::vector<std::string> newFonts;
    std::vector<std::string> goneFonts;
    std::vector<ShortfallChange> shortfallChanged;
};

struct OfficeRollUp {
    std::string generated; // ISO 8601, UTC
    std::vector<SkippedReport> skipped;
    std::vector<MachineRollUp> machines; // by machine, then user
    std::vector<FontRollUp> fonts;       // by name
    std::optional<Changes> changes;

    int totalShortfall() const;
    bool hasProblems() const;
};

// Merges `reports`; of two reports of the same machine and user the newer
// wins and the older is listed as skipped. `owned`, when given, says how each
// licence named by the reports counts its seats, how many it has and when it
// expires; without it, what the reports say (a report that does not say how
// a licence counts leaves it counting machines).
// `today` (YYYY-MM-DD) decides which licences of the register have expired.
OfficeRollUp rollUp(std::vector<MachineReport> reports, const licences::LicenceRegister* owned,
                    std::string_view today);

// What an earlier roll-up said of each font's shortfall.
struct EarlierRollUp {
    std::string generated;
    std::map<std::string, int> shortfalls;
};

// An earlier roll-up's JSON, or why it is not one.
Result<EarlierRollUp> readEarlierRollUp(std::string_view text);

Changes changesSince(const EarlierRollUp& earlier, const OfficeRollUp& now);

} // namespace quorvale::rollup
