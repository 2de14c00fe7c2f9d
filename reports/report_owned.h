// SPDX-License-Identifier: MIT
#pragma once
// How the text report says where each font that needs a licence stands with
// the licences the firm owns.

#include "audit/audit_report.h"
#include "reports/font_report.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvale {

// "licensed: fz-lanting; expires 2027-12-31; 5 seats by device: design-01"
std::string ownedStandingText(const OwnedStanding& owned);

// The CSV reports' columns for it: their names, and the cells of one font
// (empty for a font that needs no licence).
std::vector<std::string> ownedCsvHeader();
std::vector<std::string> ownedCsvCells(const std::optional<OwnedStanding>& owned);

// One line per reconciled font under its own heading, laid out as the
// report's other name columns; nothing without a register.
std::string ownedLicencesSection(const AuditReport& report, TextLayout layout);

} // namespace quorvale
