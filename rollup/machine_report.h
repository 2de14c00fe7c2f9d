// SPDX-License-Identifier: MIT
#pragma once
// One machine's JSON report (quorvale-scan --format json), read for the
// roll-up of a whole office: which machine, user and time it is from, and
// the fonts on it that need a licence, with how they stand against the
// firm's register where the machine checked them.

#include "base/result.h"
#include "register/owned_licence.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::rollup {

// The state of a font that was not checked against a register on its
// machine (its report has no "ownedLicence").
inline constexpr std::string_view kUncheckedState = "unchecked";

struct ReportedFont {
    std::string name;
    std::string foundry; // the font's manufacturer; empty when it names none
    std::string state;   // "licensed", "unlicensed", "expired", ... or kUncheckedState
    std::string licence; // the register's id of the licence, empty for none
    std::optional<int> seatsOwned;
    std::optional<licences::SeatCount> counts; // how the licence counts, as its machine read it
    std::string expires;                       // YYYY-MM-DD, empty when none is known
};

struct MachineReport {
    std::string source; // the file it was read from, for messages
    std::string machine;
    std::string user;
    std::string time;                // ISO 8601, UTC
    std::vector<ReportedFont> fonts; // only those that need a licence
};

// The report in `text`, or why it is not one to merge: not JSON, not a
// report of quorvale-scan, or one of a newer shape than this program reads.
Result<MachineReport> readMachineReport(std::string_view text);

} // namespace quorvale::rollup
