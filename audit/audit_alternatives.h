// SPDX-License-Identifier: MIT
#pragma once
// Gives each audited font that needs a licence the free fonts of its class
// that can take its place, marked installed or not.

#include "audit/audit_report.h"
#include "catalogue/alternative_offer.h"
#include "catalogue/alternatives.h"
#include "catalogue/licence_database.h"

namespace quorvale {

// `installed` is null when the installed font families are not known.
void offerAlternatives(AuditedFont& audited, const LicenceDatabase& database,
                       const AlternativesTable& table, const InstalledFamilies* installed);
void offerAlternatives(AuditReport& report, const LicenceDatabase& database,
                       const AlternativesTable& table, const InstalledFamilies* installed);

} // namespace quorvale
