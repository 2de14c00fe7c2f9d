// SPDX-License-Identifier: MIT
#include "audit/audit_alternatives.h"

namespace quorvale {

void offerAlternatives(AuditedFont& audited, const LicenceDatabase& database,
                       const AlternativesTable& table, const InstalledFamilies* installed) {
    if (audited.place == Place::Licensed && audited.row) {
        audited.alternatives = alternativesFor(database.record(*audited.row), table, installed);
    }
}

void offerAlternatives(AuditReport& report, const LicenceDatabase& database,
                       const AlternativesTable& table, const InstalledFamilies* installed) {
    for (AuditedFont& audited : report.fonts) {
        offerAlternatives(audited, database, table, installed);
    }
}

} // namespace quorvale
